import { appStorage, defaultMaxAgeSeconds } from "./app-storage";
import { storageKeys } from "./storage-keys";

/** The bearer token of the signed-in account. */
export const tokenStore = {
  get(): string | null {
    const token = appStorage.get(storageKeys.token);
    return token === null || token === "" ? null : token;
  },
  /** The max age applies only where the token is kept as a cookie. */
  set(token: string, maxAgeSeconds: number = defaultMaxAgeSeconds): void {
    appStorage.set(storageKeys.token, token, { maxAgeSeconds });
  },
  clear(): void {
    appStorage.remove(storageKeys.token);
  },
};
