import { localStore } from "../storage/local-store";
import { storageKeys } from "../storage/storage-keys";
import { type AccountEntry, readSessionRecord, type SessionRecord } from "./session-record";

/** The signed-in account, or null when there is none or its stored text is damaged. */
export function readSession(): SessionRecord | null {
  const record = readSessionRecord(localStore.getJson(storageKeys.currentAccount));
  if (record === null) return null;
  // The session record carries no token; an old one that did is read without it.
  const { token: _token, ...session } = record;
  return session as SessionRecord;
}

export function writeSession(record: SessionRecord): boolean {
  return localStore.setJson(storageKeys.currentAccount, record);
}

export function clearSession(): void {
  localStore.remove(storageKeys.currentAccount);
}

/** The accounts signed in on this device; damaged entries are skipped, a damaged list reads as empty. */
export function readAccounts(): AccountEntry[] {
  const stored = localStore.getJson(storageKeys.accounts);
  if (!Array.isArray(stored)) return [];
  return stored.flatMap((entry) => {
    const record = readSessionRecord(entry);
    return record === null ? [] : [record];
  });
}

export function writeAccounts(accounts: readonly AccountEntry[]): boolean {
  return localStore.setJson(storageKeys.accounts, accounts);
}

/** Puts `entry` in the list in place of the entry with the same `_id`, or at its end. */
export function upsertAccount(entry: AccountEntry): AccountEntry[] {
  const accounts = readAccounts();
  const index = accounts.findIndex((account) => account._id === entry._id);
  if (index === -1) accounts.push(entry);
  else accounts[index] = entry;
  writeAccounts(accounts);
  return accounts;
}
