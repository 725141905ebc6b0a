import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** The school's settings: one JSON value per name. */
export const schoolSettings = z
  .object({
    /** The four-digit PIN that unlocks the school's figures on a shared desk. */
    classroomCode: z.string().optional(),
  })
  .catchall(z.json());
export type SettingValue = z.infer<ReturnType<typeof z.json>>;

export const getSettings = operation({
  group: "classroom",
  name: "get-settings",
  access: "school",
  body: z.object({}),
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
  canDeleteSchoolUser,
  deleteSchoolUser,
  canFireStudent,
  fireStudent,
  canFireTeacher,
  fireTeacher,
] as const;
