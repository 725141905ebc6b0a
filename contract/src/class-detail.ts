import { z } from "zod";
import { unitTeacher, weeklySession } from "./class-unit";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";
import { studentPaymentStatus } from "./students";

/** A subject of a group as its page lists it; `event` is its next session, when one is planned. */
export const groupSubject = z.looseObject({
  _id: z.string(),
  title: z.string(),
  field: z.string().nullish(),
  coefficient: z.number().nullish(),
  teacher: unitTeacher.nullish(),
  schedule: z.array(weeklySession).nullish(),
  startDate: z.number().nullish(),
  endDate: z.number().nullish(),
  event: z.looseObject({ date: z.number(), isOnline: z.boolean().nullish() }).nullish(),
});
export type GroupSubject = z.infer<typeof groupSubject>;

/** What the subject dialog sends; dates are the chosen day at UTC midnight. */
export const subjectData = z.object({
  title: z.string().trim().min(1).max(200),
  field: z.string().min(1),
  coefficient: z.number().positive().max(100),
  teacher: z.string().min(1),
  schedule: z.array(
    weeklySession.refine((session) => session.startTime < session.endTime, "a session ends after it starts"),
  ),
  startDate: z.number().nullable(),
  endDate: z.number().nullable(),
});
export type SubjectData = z.infer<typeof subjectData>;

export const getGroupSubjects = operation({
  group: "classroom",
  name: "get-group-subjects",
  access: "school",
  body: z.object({ groupId: z.string().min(1) }),
  reply: envelope(z.array(groupSubject)),
});

export const createGroupSubject = operation({
  group: "classroom",
  name: "create-group-subject",
  access: "school",
  body: z.object({ groupId: z.string().min(1), subjectData }),
  reply: envelope(groupSubject),
});

export const updateGroupSubject = operation({
  group: "classroom",
  name: "update-group-subject",
  access: "school",
  body: z.object({
    classroomId: z.string().min(1),
    classroomData: subjectData,
    /** The timetable was changed: its planned sessions follow the new one. */
    scheduleChanged: z.boolean(),
  }),
  reply: envelope(groupSubject),
});

export const deleteGroupSubject = operation({
  group: "classroom",
  name: "delete-group-subject",
  access: "school",
  method: "DELETE",
  body: z.object({ classroomId: z.string().min(1), groupId: z.string().min(1) }),
  reply: messageReply,
});

/**
 * A student of a class or group with where they stand in it. `remaining` counts the days (monthly),
 * sessions or hours left of what they bought; dates are epoch milliseconds.
 */
export const unitStudentRow = z.looseObject({
  _id: z.string(),
  /** The student, or their id; a row without it is the student record itself. */
  student: z
    .union([
      z.string(),
      z.looseObject({
        _id: z.string(),
        name: z.string().nullish(),
        last: z.string().nullish(),
        username: z.string().nullish(),
        email: z.string().nullish(),
        phoneNumber: z.string().nullish(),
        profilePicture: z.string().nullish(),
        cardKey: z.string().nullish(),
        _creationTime: z.number().nullish(),
      }),
    ])
    .optional(),
  paymentStatus: z.string().nullish(),
  status: z.string().nullish(),
  deadline: z.number().nullish(),
  lastPaymentDate: z.number().nullish(),
  remaining: z.number().nullish(),
  debt: z.number().nullish(),
  classroom: z.looseObject({ _id: z.string().nullish(), mode: z.string().nullish() }).nullish(),
});
export type UnitStudentRow = z.infer<typeof unitStudentRow>;

export const getPayment = operation({
  group: "payment",
  name: "get-payment",
  access: "school",
  body: z.object({
    itemId: z.string().min(1),
    itemType: z.enum(["group", "classroom"]),
    pagination: z.object({ cursor: z.string().nullable(), numItems: z.number().int().min(1).max(200) }),
    filters: z
      .object({
        keyword: z.string().max(100).optional(),
        paymentStatus: z.array(studentPaymentStatus).optional(),
      })
      .optional(),
  }),
  reply: envelope(
    z.object({
      data: z.object({
        list: z.array(unitStudentRow),
        /** Where the next page starts; null after the last one. */
        cursor: z.string().nullable(),
      }),
    }),
  ),
});

export const classDetail = [
  getGroupSubjects,
  createGroupSubject,
  updateGroupSubject,
  deleteGroupSubject,
  getPayment,
] as const;
