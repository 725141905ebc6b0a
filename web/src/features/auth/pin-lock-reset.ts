import { localStore, storageKeys } from "@/lib/storage";
import { removeCookie } from "@/lib/storage/cookies";

/**
 * Ends a PIN unlock, so that a change of account never opens another school's figures. The unlock
 * lives in local storage and in a cookie of the same name; both go.
 */
export function lockPinForAccountChange(): void {
  localStore.remove(storageKeys.pinUnlockUntil);
  removeCookie(storageKeys.pinUnlockUntil);
}
