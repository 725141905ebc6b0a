import { desktopBuild } from "../app-config";
import { readCookie, removeCookie, writeCookie } from "./cookies";
import { localStore } from "./local-store";
import { appStoragePrefix } from "./storage-keys";

export const defaultMaxAgeSeconds = 2_592_000;

export type AppStorage = {
  get(name: string): string | null;
  set(name: string, value: string, options?: { maxAgeSeconds?: number }): void;
  remove(name: string): void;
};

/**
 * The application's own keys: in local storage under "kelto." for the desktop build (its origin keeps
 * no cookies), as cookies of the bare name for a web build.
 */
export function createAppStorage(kind: "local" | "cookie"): AppStorage {
  if (kind === "local") {
    return {
      get: (name) => localStore.get(appStoragePrefix + name),
      set: (name, value) => {
        localStore.set(appStoragePrefix + name, value);
      },
      remove: (name) => localStore.remove(appStoragePrefix + name),
    };
  }
  return {
    get: readCookie,
    set: (name, value, options) => writeCookie(name, value, options?.maxAgeSeconds ?? defaultMaxAgeSeconds),
    remove: removeCookie,
  };
}

export const appStorage: AppStorage = createAppStorage(desktopBuild ? "local" : "cookie");
