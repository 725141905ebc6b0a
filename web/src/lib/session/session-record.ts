import { isRecord } from "../records";
import type { SchoolConfig } from "../school-config/types";

export type SessionLocation = {
  wilaya?: unknown;
  commune?: unknown;
  fullLocation?: string;
  coordinates?: unknown;
};

/**
 * The signed-in account as the login reply gave it, plus its school-type configuration. Only `_id`
 * is certain; every other field is whatever the server sent, checked for its type when read.
 */
export type SessionRecord = {
  _id: string;
  name?: string;
  last?: string;
  username?: string;
  email?: string;
  phone?: string;
  phoneNumber?: string;
  userType?: string;
  schoolType?: string;
  profilePicture?: string;
  location?: SessionLocation;
  description?: string;
  socialLinks?: { website?: string; facebook?: string; instagram?: string };
  isIdentifierVerified?: boolean;
  verificationType?: string;
  config?: SchoolConfig;
  configVersion?: number;
  [field: string]: unknown;
};

/** An entry of the account list: a session record with the token it signed in with. */
export type AccountEntry = SessionRecord & { token?: string };

const textFields = [
  "name",
  "last",
  "username",
  "email",
  "phone",
  "phoneNumber",
  "userType",
  "schoolType",
  "profilePicture",
  "description",
  "verificationType",
  "token",
] as const;

/**
 * Reads a stored or received account. A field of the wrong type is dropped rather than trusted, so a
 * page can read `record.name` as text; unknown fields are kept, so a later write loses nothing.
 */
export function readSessionRecord(value: unknown): AccountEntry | null {
  if (!isRecord(value) || typeof value._id !== "string" || value._id === "") return null;
  const record: Record<string, unknown> = { ...value };
  for (const field of textFields) {
    if (field in record && typeof record[field] !== "string") delete record[field];
  }
  if ("isIdentifierVerified" in record && typeof record.isIdentifierVerified !== "boolean") {
    delete record.isIdentifierVerified;
  }
  if ("configVersion" in record && typeof record.configVersion !== "number") delete record.configVersion;
  for (const field of ["location", "socialLinks", "config"]) {
    if (field in record && !isRecord(record[field])) delete record[field];
  }
  return record as AccountEntry;
}
