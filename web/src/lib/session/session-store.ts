import { localStore } from "../storage/local-store";
import { storageKeys } from "../storage/storage-keys";
import { type AccountEntry, readSessionRecord, type SessionRecord } from "./session-record";

const changeEvent = "kelto:session-change";

/** Tells the window's readers (the sidebar, the profile menu) that the stored accounts changed. */
function announceChange(): void {
  if (typeof window !== "undefined") window.dispatchEvent(new Event(changeEvent));
}

/** Calls `listener` after every write of the signed-in account or the account list; returns the unsubscriber. */
export function onSessionChange(listener: () => void): () => void {
  if (typeof window === "undefined") return () => {};
  window.addEventListener(changeEvent, listener);
  return () => window.removeEventListener(changeEvent, listener);
}

/** The signed-in account, or null when there is none or its stored text is damaged. */
export function readSession(): SessionRecord | null {
  const record = readSessionRecord(localStore.getJson(storageKeys.currentAccount));
  if (record === null) return null;
  // The session record carries no token; an old one that did is read without it.
  const { token: _token, ...session } = record;
  return session as SessionRecord;
}

export function writeSession(record: SessionRecord): boolean {
  const written = localStore.setJson(storageKeys.currentAccount, record);
  if (written) announceChange();
  return written;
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
  const written = localStore.setJson(storageKeys.accounts, accounts);
  if (written) announceChange();
  return written;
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
