import { z } from "zod";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";
import { statItem } from "./students";

/** A branch: a school account that this school created and manages. */
export const branchRow = z.object({
  _id: z.string(),
  name: z.string(),
  username: z.string().optional(),
  email: z.string().nullable().optional(),
  phoneNumber: z.string().nullable().optional(),
  profilePicture: z.string().nullable().optional(),
  userType: z.string().optional(),
  schoolType: z.string().nullable().optional(),
});
export type BranchRow = z.infer<typeof branchRow>;

/** The type filter's ids: the school types with the first "-" written "_". */
export const branchTypeFilters = [
  "private",
  "language",
  "university",
  "formation",
  "public",
  "support",
  "private_university",
  "preschool",
] as const;
export type BranchTypeFilter = (typeof branchTypeFilters)[number];

export const getBranches = operation({
  group: "auth",
  name: "get-branches",
  access: "school",
  body: z.union([
    z.object({ statsOnly: z.literal(true) }),
    z.object({
      pagination: z.object({ cursor: z.string().nullable(), numItems: z.number().int().min(1).max(200) }),
      filters: z
        .object({
          keyword: z.string().optional(),
          schoolType: z.array(z.enum(branchTypeFilters)).optional(),
        })
        .optional(),
    }),
  ]),
  reply: envelope(
    z.object({
      stats: z.array(statItem).optional(),
      branches: z.array(branchRow).optional(),
      cursor: z.string().nullable().optional(),
    }),
  ),
});

const pinCode = z.string().regex(/^\d{4}$/, "a PIN is four digits");

/** Whether `pinCode` is the branch's PIN: "success", or another status with the reason. */
export const verifyPin = operation({
  group: "auth",
  name: "verify-pin",
  access: "school",
  body: z.object({ branchId: z.string().min(1), pinCode }),
  reply: messageReply,
});

/** Sets the branch's PIN; the current one must be given again, so a stale verification cannot change it. */
export const changePin = operation({
  group: "auth",
  name: "change-pin",
  access: "school",
  body: z.object({ branchId: z.string().min(1), currentPin: pinCode, newPin: pinCode }),
  reply: messageReply,
});

export const branches = [getBranches, verifyPin, changePin] as const;
