import { z } from "zod";

/** A weekly session: `day` "0" (Saturday) to "6" (Friday), times as "HH:MM" of local time. */
export const weeklySession = z.looseObject({
  day: z.string(),
  startTime: z.string(),
  endTime: z.string(),
  isOnline: z.boolean().nullish(),
  link: z.string().nullish(),
});
export type WeeklySession = z.infer<typeof weeklySession>;

/** An offer of a class charged by mode: `period` months, sessions or hours for `price`. */
export const unitPack = z.looseObject({ price: z.number(), period: z.number() });

/** A priced element of a unit; dates are epoch milliseconds. */
export const classUnitFee = z.looseObject({
  _id: z.string().nullish(),
  title: z.string(),
  type: z.string(),
  price: z.number(),
  deadLine: z.number().nullish(),
  startDate: z.number().nullish(),
  endDate: z.number().nullish(),
});

export const unitTeacher = z.looseObject({ _id: z.string(), name: z.string(), last: z.string() });

export const unitLocation = z.looseObject({
  wilaya: z.string().nullish(),
  commune: z.string().nullish(),
  fullLocation: z.string().nullish(),
});

/** What a classroom and a group have in common, as one is read for its page or editor. */
const unitBase = {
  _id: z.string(),
  title: z.string(),
  description: z.string().nullish(),
  color: z.string().nullish(),
  frontPicture: z.string().nullish(),
  backPicture: z.string().nullish(),
  level: z.string().nullish(),
  academicYear: z.string().nullish(),
  maxStudents: z.number().nullish(),
  studentsCount: z.number().nullish(),
  mode: z.string().nullish(),
  price: z.number().nullish(),
  packs: z.array(unitPack).nullish(),
  fee: z.array(classUnitFee).nullish(),
  startDate: z.number().nullish(),
  endDate: z.number().nullish(),
};

/** A class of a flat school, or one subject of a group (`isGrouped`: its students are the group's). */
export const classroomUnit = z.looseObject({
  ...unitBase,
  teacher: unitTeacher.nullish(),
  field: z.string().nullish(),
  majors: z.array(z.string()).nullish(),
  schedule: z.array(weeklySession).nullish(),
  location: unitLocation.nullish(),
  coefficient: z.number().nullish(),
  isGrouped: z.boolean().nullish(),
  groupId: z.string().nullish(),
});
export type ClassroomUnit = z.infer<typeof classroomUnit>;

/** A subject of a group as its group lists it. */
export const groupSubjectSummary = z.looseObject({
  _id: z.string(),
  title: z.string(),
  field: z.string().nullish(),
  coefficient: z.number().nullish(),
  teacher: unitTeacher.nullish(),
});

/** The unit of a grouped school: a level and major, holding one classroom per subject. */
export const groupUnit = z.looseObject({
  ...unitBase,
  major: z.string().nullish(),
  semestersNumber: z.number().nullish(),
  classrooms: z.array(groupSubjectSummary).nullish(),
});
export type GroupUnit = z.infer<typeof groupUnit>;
