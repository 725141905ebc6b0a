import { lockPin } from "@/features/pin-lock";
import { loadPage, localePath, request } from "@/lib/request";
import type { AccountEntry } from "@/lib/session";
import {
  clearSession,
  readAccounts,
  readSession,
  upsertAccount,
  writeAccounts,
  writeSession,
} from "@/lib/session";
import { localStore, storageKeys, tokenStore } from "@/lib/storage";
import { accountEntryOf, sessionRecordOf } from "./account-session";

/**
 * Makes a signed-in account current: its token, its session record, its entry in the account list.
 * False when the reply holds no account to sign in.
 */
export function storeSignIn(account: unknown, token: string | undefined): boolean {
  const record = sessionRecordOf(account);
  if (record === null) return false;
  lockPin();
  // Without a token of its own the account must not inherit the previous account's.
  if (token === undefined) tokenStore.clear();
  else tokenStore.set(token);
  writeSession(record);
  upsertAccount(accountEntryOf(record, token));
  return true;
}

/**
 * Opens another account of the list. An entry without a token (signed out since) leads to login
 * rather than showing one school's pages with another school's token.
 */
export function switchAccount(chosen: AccountEntry): void {
  const stored = readAccounts().find((entry) => entry._id === chosen._id) ?? chosen;
  const record = sessionRecordOf(stored);
  lockPin();
  if (record === null || typeof stored.token !== "string" || stored.token === "") {
    tokenStore.clear();
    loadPage(localePath("/login/"));
    return;
  }
  tokenStore.set(stored.token);
  writeSession(record);
  window.location.reload();
}

const logoutWait = 5_000;

/** What logout tells the platform about this device's push registration. */
async function logoutDeviceToken(): Promise<string> {
  const stored = localStore.get(storageKeys.deviceToken);
  if (stored !== null && stored !== "") return stored;
  if (typeof navigator === "undefined" || !("serviceWorker" in navigator)) return "web-no-service-worker";
  try {
    const registration = await navigator.serviceWorker.getRegistration();
    const subscription = await registration?.pushManager?.getSubscription();
    if (subscription === null || subscription === undefined) return "web-no-subscription";
    const text = JSON.stringify(subscription.toJSON());
    localStore.set(storageKeys.deviceToken, text);
    return text;
  } catch {
    return "web-push-error";
  }
}

/** Forgets the token of the signed-out account wherever the list still holds it. */
function dropStoredToken(accountId: string | undefined, token: string | null): void {
  const accounts = readAccounts();
  let changed = false;
  const kept = accounts.map((entry) => {
    if (entry.token === undefined || (entry._id !== accountId && entry.token !== token)) return entry;
    changed = true;
    const { token: _token, ...rest } = entry;
    return rest as AccountEntry;
  });
  if (changed) writeAccounts(kept);
}

/**
 * Signs the current account out: tells the platform (a failure or a silent server never keeps the
 * user in), then forgets the token, the session record and the list entry's token.
 */
export async function logout(): Promise<void> {
  const token = tokenStore.get();
  const accountId = readSession()?._id;
  try {
    const deviceToken = await logoutDeviceToken();
    await Promise.race([
      request("/common/logout", { deviceToken, platform: "web" }),
      new Promise((settle) => setTimeout(settle, logoutWait)),
    ]);
  } catch {
    // Signing out goes on without the platform: the token is forgotten here either way.
  }
  tokenStore.clear();
  clearSession();
  dropStoredToken(accountId, token);
  lockPin();
  loadPage(localePath("/login/"));
}
