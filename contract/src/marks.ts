import { z } from "zod";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";

const id = z.string().min(1);
const sheetPage = z.object({
  numItems: z.number().int().min(1).max(100),
  cursor: z.string().nullable(),
});
const semester = z.number().int().min(1).max(12);

/** A sheet cell or total: a figure out of 20, "N/A" while nothing is graded, or absent. */
export const markResult = z.union([z.number(), z.literal("N/A")]).nullable();
export type MarkResult = z.infer<typeof markResult>;

const sheetStudent = z.object({
  _id: z.string(),
  name: z.string().optional(),
  last: z.string().nullable().optional(),
});

export const groupSheetRow = z.object({
  student: sheetStudent.nullable().optional(),
  /** Keyed by the subject's classroom id. */
  classrooms: z
    .record(
      z.string(),
      z.object({ classroom: z.object({ _id: z.string().optional(), title: z.string() }), value: markResult }),
    )
    .optional(),
  total: markResult.optional(),
});
export type GroupSheetRow = z.infer<typeof groupSheetRow>;

export const classroomSheetRow = z.object({
  student: sheetStudent.nullable().optional(),
  /** Keyed by mark type. */
  grades: z.record(z.string(), z.object({ value: markResult })).optional(),
  total: markResult.optional(),
});
export type ClassroomSheetRow = z.infer<typeof classroomSheetRow>;

function sheetReply<Row extends z.ZodType>(row: Row) {
  return envelope(
    z.object({
      students: z.array(row),
      cursor: z.string().nullable(),
      isDone: z.boolean(),
      semestersNumber: z.number().int().optional(),
    }),
  );
}

export const getGroupStudentsClassroomSheet = operation({
  group: "mark",
  name: "get-group-students-classroom-sheet",
  access: "school",
  body: z.object({ groupId: id, semester, keyword: z.string().optional(), pagination: sheetPage }),
  reply: sheetReply(groupSheetRow),
});

export const getClassroomMarksSheet = operation({
  group: "mark",
  name: "get-classroom-marks-sheet",
  access: "school",
  body: z.object({ classroomId: id, semester, pagination: sheetPage }),
  reply: sheetReply(classroomSheetRow),
});

export const markType = z.enum(["exam", "tw", "quiz", "test", "project", "custom"]);

/** An assessment as its list and its drawer show it. */
export const markRecord = z.object({
  _id: z.string(),
  title: z.string().nullable().optional(),
  type: z.string().nullable().optional(),
  coefficient: z.number().nullable().optional(),
  maxValue: z.number().nullable().optional(),
  semester: z.number().nullable().optional(),
});
export type MarkRecord = z.infer<typeof markRecord>;

export const markStats = z.object({
  avg: z.number().nullable().optional(),
  max: z.number().nullable().optional(),
  min: z.number().nullable().optional(),
});
export type MarkStats = z.infer<typeof markStats>;

export const markListRow = z.object({
  _id: z.string(),
  mark: markRecord,
  stats: markStats.nullable().optional(),
  date: z.number().nullable().optional(),
  /** The session the mark belongs to. */
  event: z.string().nullable().optional(),
});
export type MarkListRow = z.infer<typeof markListRow>;

export const getMarks = operation({
  group: "mark",
  name: "get-marks",
  access: "school",
  body: z.object({ classroomId: id, semester }),
  reply: envelope(z.object({ marks: z.array(markListRow) })),
});

export const markData = z.object({
  title: z.string().trim().min(1),
  type: markType,
  coefficient: z.number().min(0),
  maxValue: z.number().min(1),
  semester,
  /** When the mark is taken: epoch milliseconds. */
  event: z.object({ date: z.number() }).optional(),
});
export type MarkData = z.input<typeof markData>;

export const createMark = operation({
  group: "mark",
  name: "create-mark",
  access: "school",
  body: z.object({ classroomId: id, marks: z.array(z.object({ markData })).min(1) }),
  reply: messageReply,
});

export const updateMark = operation({
  group: "mark",
  name: "update-mark",
  access: "school",
  body: z.object({ markId: id, markData, eventId: z.string().optional() }),
  reply: messageReply,
});

export const deleteMark = operation({
  group: "mark",
  name: "delete-mark",
  access: "school",
  body: z.object({ markId: id }),
  reply: messageReply,
});

export const markStudentRow = z.object({
  student: sheetStudent.nullable().optional(),
  /** The student's mark; null until graded. */
  value: z.union([z.number(), z.string()]).nullable().optional(),
  attendance: z
    .object({ isPresent: z.boolean().nullable().optional(), event: z.object({ _id: z.string() }).optional() })
    .nullable()
    .optional(),
});
export type MarkStudentRow = z.infer<typeof markStudentRow>;

export const getMark = operation({
  group: "mark",
  name: "get-mark",
  access: "school",
  body: z.object({ markId: id, pagination: sheetPage }),
  reply: envelope(
    z.object({
      students: z.array(markStudentRow),
      cursor: z.string().nullable(),
      isDone: z.boolean(),
      /** The mark itself, for a drawer opened from its id alone. */
      mark: markRecord
        .extend({
          stats: markStats.nullable().optional(),
          date: z.number().nullable().optional(),
          event: z.string().nullable().optional(),
        })
        .optional(),
    }),
  ),
});

export const updateStudentMark = operation({
  group: "mark",
  name: "update-student-mark",
  access: "school",
  method: "DELETE",
  body: z.object({
    markId: id,
    markData: z
      .array(
        z.object({
          /** Null leaves the student ungraded. */
          markValue: z.number().min(0).nullable(),
          userId: id,
          /** Null leaves the presence as it is. */
          attendanceData: z.object({ isPresent: z.boolean().nullable() }),
        }),
      )
      .min(1),
    eventId: z.string().nullable(),
  }),
  reply: messageReply,
});

export const markOperations = [
  getGroupStudentsClassroomSheet,
  getClassroomMarksSheet,
  getMarks,
  createMark,
  updateMark,
  deleteMark,
  getMark,
  updateStudentMark,
] as const;
