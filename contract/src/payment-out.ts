import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** What money leaving the school is for. */
export const paymentOutCategories = [
  "refund",
  "withdrawal",
  "salary",
  "supplier",
  "utility_bill",
  "tax",
  "maintenance",
  "equipment",
  "other",
] as const;
export const paymentOutCategory = z.enum(paymentOutCategories);
export type PaymentOutCategory = z.infer<typeof paymentOutCategory>;

/** A person of the school who can be paid; `userType` (or, from older records, `type`) says who they are. */
export const paymentOutUser = z.object({
  _id: z.string(),
  name: z.string().optional(),
  last: z.string().optional(),
  email: z.string().nullable().optional(),
  phone: z.string().nullable().optional(),
  userType: z.string().optional(),
  type: z.string().optional(),
});
export type PaymentOutUser = z.infer<typeof paymentOutUser>;

/** Finds people to pay by a keyword of at least two characters, or one person by id (a page opened for them). */
export const searchPaymentOutUser = operation({
  group: "payment",
  name: "search-payment-out-user",
  access: "school",
  body: z.union([z.object({ keyword: z.string().trim().min(2) }), z.object({ userId: z.string().min(1) })]),
  reply: envelope(z.array(paymentOutUser)),
});

const money = z.number().finite();

/** The figures of a contract; which keys are present tells the contract's kind. */
export const salaryStats = z.union([
  z.object({ months: money, pricePerMonth: money }),
  z.object({ totalRevenue: money, percentage: money }),
  z.object({ totalSessions: money, pricePerSession: money }),
  z.object({ totalHours: money, pricePerHour: money }),
]);
export type SalaryStats = z.infer<typeof salaryStats>;

export const classroomRevenueProof = z.object({
  classroomId: z.string(),
  classroomName: z.string().optional(),
  classroomRevenue: money,
  teacherShare: money,
  receipts: z.array(
    z.object({
      receiptId: z.string(),
      sender: z.object({ name: z.string().optional(), last: z.string().optional() }).nullable().optional(),
      date: z.number(),
      value: money,
    }),
  ),
});

export const sessionProof = z.object({
  eventId: z.string(),
  date: z.number(),
  classroomName: z.string().optional(),
  amount: money,
});

export const hourProof = sessionProof.extend({ durationHours: money });

export type ClassroomRevenueProof = z.infer<typeof classroomRevenueProof>;
export type SessionProof = z.infer<typeof sessionProof>;
export type HourProof = z.infer<typeof hourProof>;

/**
 * A teacher's salary over a period. `amount` is what the period earned; `debt` is the balance carried
 * from earlier payments (positive: owed to the teacher; negative: paid in advance).
 */
export const salaryCalculation = z.object({
  amount: money,
  debt: money,
  paidBefore: z.boolean(),
  stats: salaryStats,
  proofs: z.array(z.union([classroomRevenueProof, hourProof, sessionProof])),
});
export type SalaryCalculation = z.infer<typeof salaryCalculation>;

export const calculateTeacherSalary = operation({
  group: "common",
  name: "calculate-teacher-salary",
  access: "school",
  body: z
    .object({
      teacherId: z.string().min(1),
      /** Local midnight of the first day, and 23:59:59.999 of the last one. */
      startDate: z.number().int(),
      endDate: z.number().int(),
    })
    .refine((period) => period.startDate <= period.endDate, "the period ends before it starts"),
  reply: envelope(salaryCalculation),
});

/**
 * Money out, to a person of the school (`isUser`) or to an outsider named by `receiver`. A salary
 * paid to a teacher after a calculation carries `newDebt`: what the school owes them afterwards.
 */
export const paymentOutData = z
  .object({
    title: z.string().trim().min(1),
    category: paymentOutCategory,
    amount: money.min(0.01),
    note: z.string().optional(),
    date: z.number().int(),
    isUser: z.literal(true).optional(),
    receiverId: z.string().min(1).optional(),
    receiverType: z.string().min(1).optional(),
    newDebt: money.optional(),
    receiver: z.string().nullable().optional(),
  })
  .refine(
    (data) =>
      data.isUser === true
        ? data.receiverId !== undefined && data.receiverType !== undefined
        : typeof data.receiver === "string" && data.receiver.trim() !== "",
    "a payment out names its receiver",
  );
export type PaymentOutData = z.infer<typeof paymentOutData>;

export const createPaymentOut = operation({
  group: "payment",
  name: "create-payment-out",
  access: "school",
  body: z.object({ paymentOutData }),
  reply: envelope(z.object({ receiptId: z.string() })),
});

export const paymentOut = [searchPaymentOutUser, calculateTeacherSalary, createPaymentOut] as const;
