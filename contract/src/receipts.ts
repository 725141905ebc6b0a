import { z } from "zod";
import { envelope } from "./envelope";
import { operation } from "./operation";
import { statItem } from "./students";

/** A receipt's state on the platform. */
export const receiptStatuses = ["success", "pending", "failed"] as const;
export type ReceiptStatus = (typeof receiptStatuses)[number];

/**
 * Receipt types the payments list filters on: "broker" is money a person paid the school, "vendor"
 * a platform pack bought for a student. Money out carries other types.
 */
export const receiptTypes = ["broker", "vendor"] as const;
export type ReceiptType = (typeof receiptTypes)[number];

/** A party of a receipt: a person of the school, or a name (the school itself, an outsider). */
export const receiptParty = z.union([
  z.string(),
  z.object({
    _id: z.string().optional(),
    name: z.string().nullable().optional(),
    last: z.string().nullable().optional(),
  }),
]);
export type ReceiptParty = z.infer<typeof receiptParty>;

/**
 * Money that moved, as the platform describes it. `date` is epoch milliseconds or a date text;
 * `duration` is days, or milliseconds when above 10,000; `paidAsset` names what was paid for;
 * `assest` (so spelt by the platform) is the thing bought, a title or a record with one.
 */
export const receipt = z.object({
  _id: z.string(),
  value: z.number(),
  date: z.union([z.number(), z.string()]),
  status: z.string(),
  type: z.string(),
  subType: z.string().nullable().optional(),
  gateway: z.string().nullable().optional(),
  /** How it was paid, where `gateway` is missing (the profiles' payment histories). */
  method: z.string().nullable().optional(),
  paidAsset: z.string().nullable().optional(),
  assest: z
    .union([z.string(), z.object({ title: z.string().nullable().optional() })])
    .nullable()
    .optional(),
  duration: z.number().nullable().optional(),
  sender: receiptParty.nullable().optional(),
  receiver: receiptParty.nullable().optional(),
  /** The parties' names as they stood when the money moved. */
  senderName: z.string().nullable().optional(),
  receiverName: z.string().nullable().optional(),
  note: z.string().nullable().optional(),
});
export type Receipt = z.infer<typeof receipt>;

/**
 * What narrows the payments list. Dates are epoch milliseconds of local days, both ends included;
 * an amount range without a maximum has `max` null.
 */
export const receiptFilters = z.object({
  status: z.enum(receiptStatuses).optional(),
  type: z.enum(receiptTypes).optional(),
  dateRange: z.object({ start: z.number(), end: z.number() }).optional(),
  amountRange: z.object({ min: z.number().min(0), max: z.number().min(0).nullable() }).optional(),
});
export type ReceiptFilters = z.infer<typeof receiptFilters>;

/** A page of the school's receipts, newest first, or (with `statsOnly`) the list's statistics. */
export const getReceipts = operation({
  group: "payment",
  name: "get-receipts",
  access: "school",
  body: z.union([
    z.object({ statsOnly: z.literal(true) }),
    z.object({
      pagination: z.object({
        cursor: z.string().nullable(),
        numItems: z.number().int().min(1).max(200),
      }),
      keyword: z.string().optional(),
      filters: receiptFilters.optional(),
    }),
  ]),
  reply: envelope(
    z.object({
      stats: z.array(statItem).optional(),
      receipts: z.array(receipt).optional(),
      /** Where the next page starts; null after the last one. */
      cursor: z.string().nullable().optional(),
      isDone: z.boolean().optional(),
    }),
  ),
});

/** One receipt of the school. */
export const getReceipt = operation({
  group: "payment",
  name: "get-receipt",
  access: "school",
  body: z.object({ receiptId: z.string().min(1) }),
  reply: envelope(z.object({ receipt: receipt.optional() })),
});

export const receiptOperations = [getReceipts, getReceipt] as const;
