import { configVersion, resolveSchoolConfig } from "@/lib/school-config";
import { type AccountEntry, readSessionRecord, type SessionRecord } from "@/lib/session";

/**
 * The session record of an account as login or the account list gives it: its fields with the
 * school-type configuration added, and without a token (the token store holds that).
 */
export function sessionRecordOf(account: unknown): SessionRecord | null {
  const record = readSessionRecord(account);
  if (record === null) return null;
  const { token: _token, ...fields } = record;
  return { ...fields, config: resolveSchoolConfig(fields), configVersion };
}

/** The account-list entry of a session record: the record with the token it signed in with. */
export function accountEntryOf(record: SessionRecord, token: string | undefined): AccountEntry {
  return token === undefined ? { ...record } : { ...record, token };
}
