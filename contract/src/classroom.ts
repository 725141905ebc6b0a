import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** How students pay for sessions: only those attended, all of them, or all but justified absences. */
export const sessionPayment = z.union([z.boolean(), z.literal("justified")]);

/** The school's settings: one JSON value per name, the known ones typed. */
export const schoolSettings = z
  .object({
    _id: z.string().optional(),
    allowTeacherToContactStudent: z.boolean().optional(),
    allowTeacherToUpdateAttendance: z.boolean().optional(),
    allowTeacherToPost: z.boolean().optional(),
    allowTeacherToAddEvents: z.boolean().optional(),
    viewContentForNotEnrolled: z.boolean().optional(),
    payForOnlyPresence: sessionPayment.optional(),
    /** The day of the month (1 to 28) that monthly periods start on, as text. */
    refDate: z.string().optional(),
    /** The four-digit PIN that unlocks the school's figures on a shared desk. */
    classroomCode: z.string().optional(),
  })
  .catchall(z.json());
export type SchoolSettings = z.infer<typeof schoolSettings>;
export type SettingValue = z.infer<ReturnType<typeof z.json>>;

export const getSettings = operation({
  group: "classroom",
  name: "get-settings",
  access: "school",
  body: z.object({}),
  reply: envelope(z.object({ settings: schoolSettings })),
});

/** Saves the school's settings; names that are left out keep their values. */
export const updateSettings = operation({
  group: "classroom",
  name: "update-settings",
  access: "school",
  body: z.object({
    settingsData: schoolSettings.extend({
      _id: z.string().min(1),
      classroomCode: z
        .string()
        .regex(/^\d{4}$/, "a PIN is four digits")
        .optional(),
    }),
  }),
  reply: envelope(z.object({ settings: schoolSettings })),
});

/** Whom a school removes for good: the account of one of its people, or one of its branches. */
export const removalTarget = z.enum(["school", "student", "teacher", "parent", "staff"]);
export type RemovalTarget = z.infer<typeof removalTarget>;

/** A staff member is named by `targetStaffId`, everyone else by `targetUserId`. */
const deletionBody = z
  .object({
    targetType: removalTarget,
    targetUserId: z.string().min(1).optional(),
    targetStaffId: z.string().min(1).optional(),
  })
  .refine(
    (body) => (body.targetType === "staff" ? body.targetStaffId : body.targetUserId) !== undefined,
    "the person to delete is missing",
  );

/** A student leaves the school through the group (grouped schools) or the classroom they are in. */
const studentRemovalBody = z
  .object({
    studentId: z.string().min(1),
    groupId: z.string().min(1).optional(),
    classroomId: z.string().min(1).optional(),
  })
  .refine(
    (body) => body.groupId !== undefined || body.classroomId !== undefined,
    "a group or classroom is required",
  );

const teacherRemovalBody = z.object({ teacherId: z.string().min(1) });

/** The answer of a removal check; when it is not allowed, `message` says why. */
export const removalEligibility = z.object({ allowed: z.boolean(), message: z.string().optional() });

/** What a removal took away. */
export const removalOutcome = z.object({ removedId: z.string() });

export const canDeleteSchoolUser = operation({
  group: "classroom",
  name: "can-delete-school-user",
  access: "school",
  body: deletionBody,
  reply: envelope(removalEligibility),
});

export const deleteSchoolUser = operation({
  group: "classroom",
  name: "delete-school-user",
  access: "school",
  body: deletionBody,
  reply: envelope(removalOutcome),
});

export const canFireStudent = operation({
  group: "classroom",
  name: "can-fire-student",
  access: "school",
  body: studentRemovalBody,
  reply: envelope(removalEligibility),
});

export const fireStudent = operation({
  group: "classroom",
  name: "fire-student",
  access: "school",
  body: studentRemovalBody,
  reply: envelope(removalOutcome),
});

export const canFireTeacher = operation({
  group: "classroom",
  name: "can-fire-teacher",
  access: "school",
  body: teacherRemovalBody,
  reply: envelope(removalEligibility),
});

export const fireTeacher = operation({
  group: "classroom",
  name: "fire-teacher",
  access: "school",
  body: teacherRemovalBody,
  reply: envelope(removalOutcome),
});

export const classroom = [
  getSettings,
  updateSettings,
  canDeleteSchoolUser,
  deleteSchoolUser,
  canFireStudent,
  fireStudent,
  canFireTeacher,
  fireTeacher,
] as const;
