import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

/** Where a student stands with the school's money. */
export const studentPaymentStatuses = ["paid", "unpaid", "debt", "notEnrolled", "free"] as const;
export const studentPaymentStatus = z.enum(studentPaymentStatuses);
export type StudentPaymentStatus = z.infer<typeof studentPaymentStatus>;

/** A class or group as a student row names it. */
export const unitReference = z.object({ _id: z.string(), title: z.string() });

/** One statistic of a list, as the list pages show it in their tiles. */
export const statItem = z.object({
  title: z.string(),
  value: z.union([z.number(), z.string()]),
  valueType: z.enum(["none", "currency", "percentage"]).optional(),
  subValue: z.number().optional(),
  subValueType: z.enum(["none", "currency", "percentage"]).optional(),
});
export type StatItem = z.infer<typeof statItem>;

/**
 * A student as the list returns them. `cardKey` is the text after "vudivodu://QRScanner?cardKey="
 * on their card; some accounts carry it wrapped in an object. `deadline` (a date text, schools that
 * charge by priced elements) and `debt` (dinars, schools that charge by payment mode) say how far
 * the student has paid.
 */
export const studentRow = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  username: z.string().optional(),
  email: z.string().nullable().optional(),
  phoneNumber: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
  cardKey: z.union([z.string(), z.object({ cardKey: z.string() })]).optional(),
  group: unitReference.optional(),
  classrooms: z.array(unitReference).optional(),
  paymentStatus: z.string().optional(),
  deadline: z.string().optional(),
  debt: z.number().optional(),
});
export type StudentRow = z.infer<typeof studentRow>;

/** A page of students, or (with `statsOnly`) the statistics of the whole list. */
export const getStudents = operation({
  group: "classroom",
  name: "get-students",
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
          paymentStatus: z.array(studentPaymentStatus).optional(),
        })
        .optional(),
    }),
  ]),
  reply: envelope(
    z.object({
      stats: z.array(statItem).optional(),
      students: z.array(studentRow).optional(),
      /** Where the next page starts; null after the last one. */
      cursor: z.string().nullable().optional(),
    }),
  ),
});

/** Gives a person of the school a new card key: every card printed before stops opening doors. */
export const generateCardKey = operation({
  group: "common",
  name: "generate-card-key",
  access: "school",
  body: z.object({ targetUserId: z.string().min(1) }),
  reply: envelope(z.object({ cardKey: z.string() })),
});

export const students = [getStudents, generateCardKey] as const;
