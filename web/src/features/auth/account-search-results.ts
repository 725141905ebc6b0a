import type { AccountSummary } from "@kelto/contract";

export type FoundAccount = Pick<AccountSummary, "_id"> & Partial<Omit<AccountSummary, "_id">>;

const textFields = [
  "name",
  "last",
  "email",
  "phone",
  "verificationType",
  "profilePicture",
  "userType",
] as const;

/**
 * The accounts of an account search, read from the bare reply: a body that is not a list finds none,
 * and an entry without an id (or a field of the wrong type) is left out rather than trusted.
 */
export function foundAccounts(response: unknown): FoundAccount[] {
  if (!Array.isArray(response)) return [];
  return response.flatMap((entry: unknown) => {
    if (typeof entry !== "object" || entry === null) return [];
    const fields = entry as Record<string, unknown>;
    if (typeof fields._id !== "string" || fields._id === "") return [];
    const found: Record<string, unknown> = { _id: fields._id };
    for (const field of textFields) if (typeof fields[field] === "string") found[field] = fields[field];
    return [found as FoundAccount];
  });
}
