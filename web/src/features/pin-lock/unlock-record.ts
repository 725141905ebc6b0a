import { localStore, storageKeys } from "@/lib/storage";
import { readCookie, removeCookie, writeCookie } from "@/lib/storage/cookies";
import { unlockCookieMaxAgeSeconds } from "./lock-timing";
import type { UnlockRecord } from "./pin-lock-store";

const key = storageKeys.pinUnlockUntil;

/** The unlock's end in local storage and in a cookie of the same name that expires with it. */
export const browserUnlockRecord: UnlockRecord = {
  read: () => [localStore.get(key), readCookie(key)],
  write(end) {
    localStore.set(key, String(end));
    writeCookie(key, String(end), unlockCookieMaxAgeSeconds);
  },
  clear() {
    localStore.remove(key);
    removeCookie(key);
  },
};
