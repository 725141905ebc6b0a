import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";
import { statItem, unitReference } from "./students";

/** How a teacher is paid: a monthly amount, a percentage of their classes' revenue, per session or per hour. */
export const salaryTypes = ["fixed", "share", "bySession", "byHour"] as const;
export const salaryType = z.enum(salaryTypes);
export type SalaryType = z.infer<typeof salaryType>;

/** Where a teacher stands with their salary: paid up, owed money, or without an arrangement. */
export const teacherPaymentStatuses = ["paid", "debt", "unconfigured"] as const;
export const teacherPaymentStatus = z.enum(teacherPaymentStatuses);
export type TeacherPaymentStatus = z.infer<typeof teacherPaymentStatus>;

/**
 * The list's salary filter words. They are coarser than the arrangements: "fixed" is a monthly
 * amount, "by_session" is paid by the time taught (per session or per hour), "salary" a share.
 */
export const teacherSalaryFilters = ["by_session", "fixed", "salary"] as const;
export const teacherSalaryFilter = z.enum(teacherSalaryFilters);
export type TeacherSalaryFilter = z.infer<typeof teacherSalaryFilter>;

const cardKey = z.union([z.string(), z.object({ cardKey: z.string() })]);

/**
 * A teacher as the list returns them. `salaryAmount` is a percentage for a share, dinars per
 * session, hour or month otherwise; `debt` is what the school owes them (negative: paid ahead).
 */
export const teacherRow = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  username: z.string().optional(),
  email: z.string().nullable().optional(),
  phoneNumber: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
  cardKey: cardKey.optional(),
  classrooms: z.array(unitReference).optional(),
  // Kept as text: a type this page does not know is shown as sent.
  salaryType: z.string().nullable().optional(),
  salaryAmount: z.number().nullable().optional(),
  paymentStatus: z.string().optional(),
  debt: z.number().optional(),
});
export type TeacherRow = z.infer<typeof teacherRow>;

export const getTeachers = operation({
  group: "classroom",
  name: "get-teachers",
  access: "school",
  body: z.union([
    z.object({ statsOnly: z.literal(true) }),
    z.object({
      pagination: z.object({
        cursor: z.string().nullable(),
        numItems: z.number().int().min(1).max(200),
      }),
      filters: z
        .object({
          keyword: z.string().optional(),
          paymentStatus: z.array(teacherPaymentStatus).optional(),
          salaryType: z.array(teacherSalaryFilter).optional(),
        })
        .optional(),
    }),
    /** A quick search by name, as a picker asks while the user types. */
    z.object({ keyword: z.string().max(100) }),
  ]),
  reply: envelope(
    z.object({
      stats: z.array(statItem).optional(),
      teachers: z.array(teacherRow).optional(),
      /** Where the next page starts; null after the last one. */
      cursor: z.string().nullable().optional(),
    }),
  ),
});

/** A teacher the school may take on: one who left it, or one registered on the platform. */
export const teacherCandidate = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  username: z.string().optional(),
  email: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
});
export type TeacherCandidate = z.infer<typeof teacherCandidate>;

export const searchTeachers = operation({
  group: "classroom",
  name: "search-teachers",
  access: "school",
  body: z.object({ keyword: z.string() }),
  reply: envelope(z.object({ teachers: z.array(teacherCandidate) })),
});

export const addSchoolTeacher = operation({
  group: "classroom",
  name: "add-school-teacher",
  access: "school",
  body: z.object({ teachers: z.array(z.string().min(1)).min(1) }),
  reply: envelope(z.object({ teachers: z.array(z.string()) })),
});

/** A teacher's arrangement with the school. */
export const teacherRelation = z.object({
  salaryType: z.string().nullable(),
  salaryAmount: z.number().nullable(),
  isActive: z.boolean(),
});
export type TeacherRelation = z.infer<typeof teacherRelation>;

export const teacherRecord = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  username: z.string().optional(),
  email: z.string().nullable().optional(),
  phoneNumber: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
  relation: teacherRelation.optional(),
});
export type TeacherRecord = z.infer<typeof teacherRecord>;

const teacherId = z.object({ teacherId: z.string().min(1) });

export const getTeacherInfo = operation({
  group: "classroom",
  name: "get-teacher-info",
  access: "school",
  body: teacherId,
  reply: envelope(z.object({ teacher: teacherRecord, cardKey: z.string().optional() })),
});

/** A share is a percentage, so at most 100; every amount is at least 0. */
export const relationData = z
  .object({
    salaryType: salaryType.nullable(),
    salaryAmount: z.number().min(0).nullable(),
  })
  .refine(
    (relation) => relation.salaryType !== "share" || (relation.salaryAmount ?? 0) <= 100,
    "a share is at most 100 %",
  );

export const updateTeacherRelation = operation({
  group: "classroom",
  name: "update-teacher-relation",
  access: "school",
  body: teacherId.extend({ relationData }),
  reply: envelope(z.object({ relation: teacherRelation })),
});

/** A class a teacher teaches; `isActive` is false once it is archived. */
export const teacherClassroom = z.object({
  _id: z.string(),
  title: z.string().optional(),
  level: z.string().nullable().optional(),
  field: z.string().nullable().optional(),
  studentsCount: z.number().optional(),
  isActive: z.boolean().optional(),
});
export type TeacherClassroom = z.infer<typeof teacherClassroom>;

const pagination = z.object({
  cursor: z.string().nullable(),
  numItems: z.number().int().min(1).max(100),
});

export const getTeacherClassrooms = operation({
  group: "classroom",
  name: "get-teacher-classrooms",
  access: "school",
  body: teacherId.extend({ pagination, status: z.enum(["all", "active", "archived"]) }),
  reply: envelope(
    z.object({
      classrooms: z.array(teacherClassroom),
      cursor: z.string().nullable(),
      isDone: z.boolean(),
    }),
  ),
});

/** A party of a teacher's receipt: the person, or just an id when the party is not a person. */
const receiptParty = z.union([
  z.string(),
  z.object({ _id: z.string(), name: z.string(), last: z.string().nullable().optional() }),
]);

/** Money between the school and a teacher: "broker" is money in, anything else money out. */
export const teacherReceipt = z.object({
  _id: z.string(),
  value: z.number(),
  date: z.number(),
  type: z.string(),
  status: z.string(),
  method: z.string().optional(),
  description: z.string().optional(),
  sender: receiptParty.nullable().optional(),
  receiver: receiptParty.nullable().optional(),
  senderName: z.string().optional(),
  receiverName: z.string().optional(),
});
export type TeacherReceipt = z.infer<typeof teacherReceipt>;

export const getTeacherReceipts = operation({
  group: "classroom",
  name: "get-teacher-receipts",
  access: "school",
  body: teacherId.extend({ pagination }),
  reply: envelope(
    z.object({
      stats: z.object({
        totalAmount: z.number(),
        totalFromTeacherToSchool: z.number(),
        totalFromSchoolToTeacher: z.number(),
      }),
      receipts: z.array(teacherReceipt),
      cursor: z.string().nullable(),
      isDone: z.boolean(),
    }),
  ),
});

export const teachers = [
  getTeachers,
  searchTeachers,
  addSchoolTeacher,
  getTeacherInfo,
  updateTeacherRelation,
  getTeacherClassrooms,
  getTeacherReceipts,
] as const;
