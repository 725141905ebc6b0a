import { z } from "zod";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";

const clock = /^(?:[01]\d|2[0-3]):[0-5]\d$/;

/** A weekly session as the editor sends it: "HH:MM" times of local time, the start before the end. */
export const editedSession = z
  .object({
    day: z.enum(["0", "1", "2", "3", "4", "5", "6"]),
    startTime: z.string().regex(clock),
    endTime: z.string().regex(clock),
    isOnline: z.boolean(),
    link: z.string().max(500),
  })
  .refine((session) => session.startTime < session.endTime, { path: ["endTime"] })
  .refine((session) => !session.isOnline || session.link.trim() !== "", { path: ["link"] });
export type EditedSession = z.infer<typeof editedSession>;

/** A priced element as the editor sends it; dates are epoch milliseconds or null. */
export const editedFee = z.object({
  title: z.string().trim().min(1).max(200),
  price: z.number().min(0),
  type: z.enum(["required", "optional"]),
  startDate: z.number().nullable(),
  endDate: z.number().nullable(),
  deadLine: z.number().nullable(),
});
export type EditedFee = z.infer<typeof editedFee>;

const pricing = {
  mode: z.enum(["monthly", "sessional", "hourly", "elements"]).optional(),
  packs: z.array(z.object({ price: z.number().positive(), period: z.number().int().positive() })).optional(),
  price: z.number().min(0).optional(),
  fee: z.array(editedFee).optional(),
};

const shared = {
  title: z.string().trim().min(1).max(200),
  level: z.string().max(40),
  academicYear: z.string().max(40),
  maxStudents: z.number().int().positive().nullable(),
  color: z.string().regex(/^#[0-9a-fA-F]{6}$/),
  description: z.string().max(500),
  frontPicture: z.string().max(2000).nullable(),
  backPicture: z.string().max(2000).nullable(),
  startDate: z.number().nullable(),
  endDate: z.number().nullable(),
  ...pricing,
};

/** A place chosen in the location search. */
export const editedLocation = z.object({
  wilaya: z.string().max(200).nullish(),
  commune: z.string().max(200).nullish(),
  fullLocation: z.string().max(400).nullish(),
  coordinates: z.object({ lat: z.number(), lang: z.number() }).nullish(),
});

/** A class of a flat school as the editor writes it. */
export const classroomData = z.object({
  ...shared,
  field: z.string().min(1).max(40),
  teacher: z.string().nullable(),
  schedule: z.array(editedSession).max(50),
  location: editedLocation.nullable(),
  majors: z.array(z.string().max(40)).max(20),
});
export type ClassroomData = z.infer<typeof classroomData>;

/** One subject of a new group: it becomes a classroom of the group with its own teacher. */
export const newGroupSubject = z.object({
  title: z.string().trim().min(1).max(200),
  teacher: z.string().nullable(),
  field: z.string().min(1).max(40),
  coefficient: z.number().positive(),
});
export type NewGroupSubject = z.infer<typeof newGroupSubject>;

/** A group of a grouped school as the editor writes it; its subjects are sent only when it is created. */
export const groupData = z.object({
  ...shared,
  major: z.string().max(40),
  semestersNumber: z.number().int().positive(),
});
export type GroupData = z.infer<typeof groupData>;

const created = envelope(z.object({ _id: z.string() }));

/** A create reply comes as a list whose first element is the envelope; a refusal is a bare envelope. */
const createReply = z.union([z.array(created).min(1), created]);

export const createClassroom = operation({
  group: "classroom",
  name: "create-classroom",
  access: "school",
  body: z.object({ classroomsData: z.array(classroomData).length(1) }),
  reply: createReply,
});

export const createGroup = operation({
  group: "classroom",
  name: "create-group",
  access: "school",
  body: z.object({
    groupsData: z.array(groupData.extend({ subjects: z.array(newGroupSubject).min(1) })).length(1),
  }),
  reply: createReply,
});

export const updateClassroom = operation({
  group: "classroom",
  name: "update-classroom",
  access: "school",
  body: z.object({ classroomId: z.string().min(1), classroomData }),
  reply: z.union([z.array(messageReply).min(1), messageReply]),
});

export const updateGroup = operation({
  group: "classroom",
  name: "update-group",
  access: "school",
  body: z.object({ groupId: z.string().min(1), groupData }),
  reply: messageReply,
});

/** Removes a class of a flat school with its timetable, offers, enrolments and what hangs on them. */
export const deleteClassroom = operation({
  group: "classroom",
  name: "delete-classroom",
  access: "school",
  method: "DELETE",
  body: z.object({ classroomId: z.string().min(1) }),
  reply: messageReply,
});

/** Removes a group with its subjects and everything that hangs on them. */
export const deleteGroup = operation({
  group: "classroom",
  name: "delete-group",
  access: "school",
  method: "DELETE",
  body: z.object({ groupId: z.string().min(1) }),
  reply: messageReply,
});

export const classEditor = [
  createClassroom,
  createGroup,
  updateClassroom,
  updateGroup,
  deleteClassroom,
  deleteGroup,
] as const;
