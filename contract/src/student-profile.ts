import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";
import { parentalRelation } from "./parents";
import { receiptParty } from "./receipts";

const targetUser = z.object({ targetUserId: z.string().min(1) });
const pagination = z.object({
  numItems: z.number().int().min(1).max(100),
  cursor: z.string().nullable(),
});
/** A grade out of 20, or "N/A" while nothing is graded. */
const grade = z.union([z.number(), z.literal("N/A")]);

/** Schools of one classroom per subject answer "non-private"; grouped schools answer their group. */
export const academicInfo = z.object({
  type: z.string(),
  classrooms: z
    .array(
      z.object({
        _id: z.string(),
        title: z.string(),
        level: z.string().optional(),
        field: z.string().optional(),
        total: grade.nullable().optional(),
        relation: z.object({ _creationTime: z.number() }).optional(),
      }),
    )
    .optional(),
  group: z
    .object({
      _id: z.string().optional(),
      level: z.string().optional(),
      title: z.string().optional(),
      major: z.string().optional(),
      field: z.string().optional(),
      academicYear: z.string().optional(),
      semestersNumber: z.number().optional(),
    })
    .nullable()
    .optional(),
  average: grade.nullable().optional(),
  groupStudent: z.object({ _creationTime: z.number() }).nullable().optional(),
});
export type AcademicInfo = z.infer<typeof academicInfo>;

export const getAcademicInfo = operation({
  group: "common",
  name: "get-academic-info",
  access: "school",
  body: targetUser,
  reply: envelope(academicInfo),
});

export const absenceDecision = z.enum(["accepted", "refused", "no-decision"]);

export const studentAbsence = z.object({
  _id: z.string(),
  classroomTitle: z.string().optional(),
  event: z.object({ _id: z.string(), date: z.number() }).optional(),
  eventId: z.string().optional(),
  absenceReason: z.string().nullable().optional(),
  note: z.string().nullable().optional(),
  absenceDecision: absenceDecision.nullable().optional(),
});
export type StudentAbsence = z.infer<typeof studentAbsence>;

export const getStudentAbsences = operation({
  group: "common",
  name: "get-student-absences",
  access: "school",
  body: targetUser.extend({ pagination }),
  reply: envelope(
    z.object({
      summary: z.object({
        totalAbsences: z.number(),
        totalJustified: z.number(),
        totalUnjustified: z.number(),
        byGroup: z.array(
          z.object({ groupTitle: z.string(), absences: z.number(), justified: z.number().optional() }),
        ),
      }),
      absences: z.array(studentAbsence),
      justified: z.array(studentAbsence),
      unjustified: z.array(studentAbsence),
      cursor: z.string().nullable(),
      isDone: z.boolean(),
    }),
  ),
});

export const historyReceipt = z.object({
  _id: z.string(),
  value: z.number(),
  date: z.number().optional(),
  type: z.string().optional(),
  method: z.string().optional(),
  description: z.string().nullable().optional(),
  status: z.string().optional(),
  sender: receiptParty.nullable().optional(),
  receiver: receiptParty.nullable().optional(),
});
export type HistoryReceipt = z.infer<typeof historyReceipt>;

export const getStudentReceipts = operation({
  group: "common",
  name: "get-student-receipts",
  access: "school",
  body: targetUser.extend({ pagination }),
  reply: envelope(
    z.object({
      stats: z.object({
        totalAmount: z.number(),
        totalFromStudentToSchool: z.number(),
        totalFromSchoolToStudent: z.number(),
      }),
      receipts: z.array(historyReceipt),
      cursor: z.string().nullable(),
      isDone: z.boolean(),
    }),
  ),
});

const markValue = z.union([z.number(), z.literal("N/A")]).nullable();

export const semesterMarks = z.object({
  semester: z.number(),
  classrooms: z.array(
    z.object({
      classroom: z.object({ _id: z.string().optional(), title: z.string() }),
      coefficient: z.number().nullable().optional(),
      grades: z.record(z.string(), z.object({ value: markValue })),
      total: markValue.optional(),
      exempted: z.boolean().optional(),
    }),
  ),
  totalCoefficient: z.number().optional(),
  totalPoints: z.number().optional(),
  gpa: markValue.optional(),
});
export type SemesterMarks = z.infer<typeof semesterMarks>;

export const classMarks = z.object({
  classroom: z.object({
    _id: z.string(),
    title: z.string(),
    level: z.string().optional(),
    field: z.string().optional(),
  }),
  grades: z.record(z.string(), z.object({ value: markValue, coefficient: z.number().nullable().optional() })),
  total: markValue.optional(),
});
export type ClassMarks = z.infer<typeof classMarks>;

/** Grouped schools ("private") answer by semester; the others answer by classroom. */
export const studentMarks = z.object({
  type: z.string(),
  student: z.object({ name: z.string(), last: z.string().nullable().optional() }).optional(),
  group: z.object({ title: z.string() }).nullable().optional(),
  semesters: z.array(semesterMarks).optional(),
  classrooms: z.array(classMarks).optional(),
});
export type StudentMarks = z.infer<typeof studentMarks>;

export const getStudentProfileMarks = operation({
  group: "common",
  name: "get-student-profile-marks",
  access: "school",
  body: targetUser.extend({ semester: z.number().int().min(1).optional() }),
  reply: envelope(studentMarks),
});

export const linkedParent = z.object({
  _id: z.string(),
  parent: z.object({
    _id: z.string(),
    name: z.string(),
    last: z.string().nullable().optional(),
    profilePicture: z.string().nullable().optional(),
    phoneNumber: z.string().nullable().optional(),
    email: z.string().nullable().optional(),
  }),
  relation: z.object({ parentalRelation: parentalRelation.nullable().optional() }).nullable().optional(),
});
export type LinkedParent = z.infer<typeof linkedParent>;

export const getStudentParents = operation({
  group: "common",
  name: "get-student-parents",
  access: "school",
  body: targetUser,
  reply: envelope(z.object({ parents: z.array(linkedParent) })),
});

export const searchParents = operation({
  group: "common",
  name: "search-parents",
  access: "school",
  body: z.object({ keyword: z.string() }),
  reply: envelope(
    z.object({
      parents: z.array(
        z.object({
          _id: z.string(),
          name: z.string(),
          last: z.string().nullable().optional(),
          username: z.string().optional(),
          profilePicture: z.string().nullable().optional(),
        }),
      ),
    }),
  ),
});

/** `requestId` is the link's own id. */
export const deleteParentStudentRelation = operation({
  group: "common",
  name: "delete-parent-student-relation",
  access: "school",
  body: z.object({ requestId: z.string().min(1) }),
  reply: envelope(z.object({})),
});

export const studentProfile = [
  getAcademicInfo,
  getStudentAbsences,
  getStudentReceipts,
  getStudentProfileMarks,
  getStudentParents,
  searchParents,
  deleteParentStudentRelation,
] as const;
