import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";
import { receipt } from "./receipts";

const person = z.object({ name: z.string(), last: z.string() });

/** A page of a search: `numItems` results after `cursor` (null for the first page). */
const pagination = z.object({
  cursor: z.string().nullable(),
  numItems: z.number().int().min(1).max(200),
});

/** The platform plan a student holds: the pack type (`free`, `basic`, `premium`) and its period. */
export const studentPlan = z.object({
  offer: z.string(),
  startDate: z.number().nullable().optional(),
  endDate: z.number().nullable().optional(),
});
export type StudentPlan = z.infer<typeof studentPlan>;

/** A student as the payment wizard finds them; `isConnected`: enrolled in one of the school's units. */
export const paymentStudent = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  profilePicture: z.string().nullable().optional(),
  isConnected: z.boolean().optional(),
  paymentStatus: studentPlan.nullable().optional(),
});
export type PaymentStudent = z.infer<typeof paymentStudent>;

export const feeTypes = ["required", "optional", "excluded"] as const;

/** A priced element of a class or group. `deadLine` is epoch milliseconds. */
export const unitFee = z.object({
  _id: z.string(),
  title: z.string(),
  type: z.enum(feeTypes),
  price: z.number().nullable().optional(),
  deadLine: z.number().nullable().optional(),
});
export type UnitFee = z.infer<typeof unitFee>;

/** A fee the student takes, with the price agreed for it. */
export const selectedFee = z.object({
  _id: z.string(),
  title: z.string(),
  type: z.enum(feeTypes),
  price: z.number().min(0),
  deadLine: z.number().nullable().optional(),
});
export type SelectedFee = z.infer<typeof selectedFee>;

/**
 * A student's enrolment in a unit: what they took on (`totalPrice`), what they paid so far
 * (`amount`), the period covered and the fees they chose.
 */
export const unitRelation = z.object({
  totalPrice: z.number().nullable().optional(),
  amount: z.number().nullable().optional(),
  startDate: z.number().nullable().optional(),
  endDate: z.number().nullable().optional(),
  selectedFees: z.array(selectedFee.partial({ type: true, deadLine: true })).optional(),
});
export type UnitRelation = z.infer<typeof unitRelation>;

export const unitPaymentStatuses = ["paid", "debt", "unpaid", "notEnrolled"] as const;

/**
 * A class or group the wizard can take a payment for. `price` buys `perDuration` months,
 * `perSessions` sessions or `perHours` hours by `mode`; `packs` are its other offers. `remaining` is
 * the balance left: days (monthly), sessions, hours, or dinars (fees).
 */
export const paymentItem = z.object({
  _id: z.string(),
  title: z.string(),
  level: z.string().nullable().optional(),
  teacher: person.extend({ profilePicture: z.string().nullable().optional() }).nullable().optional(),
  mode: z.string().nullable().optional(),
  price: z.number().nullable().optional(),
  perDuration: z.number().nullable().optional(),
  perSessions: z.number().nullable().optional(),
  perHours: z.number().nullable().optional(),
  packs: z.array(z.object({ period: z.number(), price: z.number() })).optional(),
  relation: unitRelation.nullable().optional(),
  paymentStatus: z
    .object({ status: z.enum(unitPaymentStatuses), remaining: z.number().nullable().optional() })
    .optional(),
  fee: z.array(unitFee).optional(),
});
export type PaymentItem = z.infer<typeof paymentItem>;

export const platformPackTypes = ["basic", "premium", "free"] as const;

/** A pack of the platform's own, bought for a student: `duration` months for `price` dinars. */
export const platformPack = z.object({
  _id: z.string(),
  type: z.enum(platformPackTypes),
  title: z.string(),
  description: z.string().optional(),
  duration: z.number(),
  price: z.number(),
  isPrivate: z.boolean(),
});
export type PlatformPack = z.infer<typeof platformPack>;

/** Students by name, or the one student named by `studentId`. */
export const searchStudentPayment = operation({
  group: "payment",
  name: "search-student-payment",
  access: "school",
  body: z.union([z.object({ studentId: z.string().min(1) }), z.object({ keyword: z.string(), pagination })]),
  reply: envelope(z.object({ students: z.array(paymentStudent), cursor: z.string().nullable().optional() })),
});

/**
 * The school's classes (flat schools) or groups (grouped schools), each seen from `studentId`:
 * by keyword, only those the student is enrolled in (`enrolledOnly`), or the one named by `classroomId`.
 */
export const searchClassrooms = operation({
  group: "payment",
  name: "search-classrooms",
  access: "school",
  body: z.union([
    z.object({ studentId: z.string().min(1), classroomId: z.string().min(1) }),
    z.object({
      keyword: z.string(),
      studentId: z.string().optional(),
      enrolledOnly: z.boolean().optional(),
      pagination,
    }),
  ]),
  reply: envelope(z.object({ items: z.array(paymentItem), cursor: z.string().nullable().optional() })),
});

/** The platform's packs a school can buy for its students. */
export const getPacks = operation({
  group: "payment",
  name: "get-packs",
  access: "school",
  body: z.object({ isActive: z.boolean().optional(), isFamily: z.boolean().optional() }),
  reply: envelope(z.object({ packs: z.array(platformPack) })),
});

const money = z.number().min(0);

/**
 * One payment of a student: for a class or group (`itemId`), for a platform pack (`offerId`), or
 * both. `itemPrice` is the price of what is bought now (`itemsNumber` months, sessions or hours, or
 * the fees in `selectedFees`) and `amount` what is paid now; a payment that buys nothing new pays
 * toward the debt. `startDate` is epoch milliseconds.
 */
export const createPayment = operation({
  group: "payment",
  name: "create-payment",
  access: "school",
  body: z.object({
    isFreshPayment: z.boolean(),
    itemId: z.string(),
    itemType: z.enum(["classroom", "group"]),
    studentId: z.string().min(1),
    selectedFees: z.array(selectedFee),
    amount: money,
    offerId: z.string().nullable(),
    startDate: z.number().int().nullable(),
    itemsNumber: z.number().int().min(0),
    itemPrice: money,
    /**
     * The payment's retry key: sent again with the same key after its reply was lost, the payment
     * answers the receipts of the first time and is not recorded twice.
     */
    requestId: z.string().min(1).max(100).optional(),
  }),
  reply: envelope(z.object({ receiptsDetails: z.array(receipt) })),
});
export type PaymentForm = z.infer<typeof createPayment.body>;

export const studentPayment = [searchStudentPayment, searchClassrooms, getPacks, createPayment] as const;
