import { localStore } from "@/lib/storage/local-store";
import { storageKeys } from "@/lib/storage/storage-keys";

const record = (value: unknown): Record<string, unknown> =>
  typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};

const text = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;

/** The school a new menu item belongs to: the signed-in account, else the school of the stored user. */
export function sessionSchool(): string {
  return (
    text(record(localStore.getJson(storageKeys.currentAccount))._id) ??
    text(record(localStore.getJson(storageKeys.userData)).school) ??
    ""
  );
}
