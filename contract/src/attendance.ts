import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";

/**
 * What became of a scan. "choose-item" and "choose-event" ask the operator to pick, after which the
 * same scan is sent again with `itemId` (and `eventId`); every other outcome is final. A client
 * treats a word it does not know as "unknown-card".
 */
export const scanOutcomes = [
  "marked",
  "choose-item",
  "choose-event",
  "no-event",
  "no-enrolment",
  "not-a-student",
  "unknown-card",
  "unknown-finger",
  "matcher-unavailable",
] as const;
export const scanOutcome = z.enum(scanOutcomes);
export type ScanOutcome = z.infer<typeof scanOutcome>;

export const paymentStatuses = ["paid", "debt", "unpaid", "free", "notEnrolled", "unconfigured"] as const;
export const paymentStatus = z.enum(paymentStatuses);
export type PaymentStatus = z.infer<typeof paymentStatus>;

/** The unit `remaining` counts in; "money" is dinars still to pay, which a scanner does not show. */
export const remainingUnits = ["sessions", "hours", "days", "money"] as const;

/**
 * Where a student stands with a class or group. Money is in dinars; `deadline` is the end of the
 * paid period or the date of the next fee not yet covered. `remaining` is "passed" when the credit
 * is used up and "gap" when the paid period has not begun yet.
 */
export const paymentSummary = z.object({
  status: paymentStatus,
  debt: z.number().min(0),
  paid: z.number().min(0),
  totalPrice: z.number().min(0).nullable(),
  deadline: z.number().nullable(),
  remaining: z.union([z.number(), z.literal("passed"), z.literal("gap")]).nullable(),
  remainingUnit: z.enum(remainingUnits).nullable(),
  unitPrice: z.number().min(0).nullable(),
});
export type PaymentSummary = z.infer<typeof paymentSummary>;

/** The person a scan named, as the scanner's dialog shows them. */
export const scannedStudent = z.object({
  _id: z.string(),
  name: z.string(),
  last: z.string(),
  username: z.string(),
  profilePicture: z.string(),
});
export type ScannedStudent = z.infer<typeof scannedStudent>;

/** A class (flat schools) or a group (grouped schools) a student is enrolled in. */
export const scanItem = z.object({
  _id: z.string(),
  title: z.string(),
  type: z.enum(["classroom", "group"]),
  payment: paymentSummary,
});
export type ScanItem = z.infer<typeof scanItem>;

/** A session open for scanning: dates are epoch milliseconds. */
export const scanSession = z.object({
  _id: z.string(),
  title: z.string(),
  date: z.number(),
  endTime: z.number(),
});
export type ScanSession = z.infer<typeof scanSession>;

/** The payload of both scan operations; which fields are present depends on the outcome. */
export const scanReply = z.object({
  outcome: scanOutcome,
  /** With "marked": the student had been marked present in that session already. */
  alreadyPresent: z.boolean().optional(),
  student: scannedStudent.optional(),
  item: scanItem.optional(),
  items: z.array(scanItem).optional(),
  event: scanSession.optional(),
  events: z.array(scanSession).optional(),
  payment: paymentSummary.optional(),
  /** The server's time of the scan, epoch milliseconds. */
  at: z.number(),
});
export type ScanReply = z.infer<typeof scanReply>;

/** The operator's picks, sent with the same scan after "choose-item" and "choose-event". */
const scanChoice = {
  itemId: z.string().min(1).optional(),
  eventId: z.string().min(1).optional(),
};

export const scanCard = operation({
  group: "attendance",
  name: "scan",
  access: "school",
  /** `raw` is the card's text, "vudivodu://QRScanner?cardKey=" and the key, or the bare key. */
  body: z.object({ raw: z.string().min(1).max(2048), ...scanChoice }),
  reply: envelope(scanReply),
});

export const scanFingerprint = operation({
  group: "attendance",
  name: "scan-fingerprint",
  access: "school",
  /** `template` is one capture of the reader, in the "nbis-1" form. */
  body: z.object({ template: z.string().min(1), ...scanChoice }),
  reply: envelope(scanReply),
});

export const attendance = [scanCard, scanFingerprint] as const;
