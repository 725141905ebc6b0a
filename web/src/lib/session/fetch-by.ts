import { localStore } from "../storage/local-store";
import { storageKeys } from "../storage/storage-keys";

const record = (value: unknown): Record<string, unknown> =>
  typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};

const text = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;

/** Whose classes a list asks for: the signed-in account's type ("school" when it has none) and id. */
export function sessionFetchBy(): { userType: string; userId?: string } {
  const account = record(localStore.getJson(storageKeys.currentAccount));
  const userId = text(account._id);
  return { userType: text(account.userType) ?? "school", ...(userId === undefined ? {} : { userId }) };
}
