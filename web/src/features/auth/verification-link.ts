import type { Locale } from "@/i18n/routing";
import type { VerificationMethod } from "./validation";

function text(record: Record<string, unknown>, key: string): string {
  const value = record[key];
  return typeof value === "string" ? value : "";
}

/**
 * The verification page for the account in a login or registration reply: where the code goes, the
 * account's verification type ("email" when the reply has none) and its id. Registration adds the
 * method the user chose; a login redirect carries none.
 */
export function verificationPath(
  locale: Locale,
  payload: unknown,
  validationMethod?: VerificationMethod,
): string {
  const account: Record<string, unknown> =
    typeof payload === "object" && payload !== null ? { ...payload } : {};
  const type = text(account, "verificationType") === "phone" ? "phone" : "email";
  const query = new URLSearchParams({
    email: text(account, "email"),
    phone: text(account, "phone"),
    type,
    userId: text(account, "id") || text(account, "_id"),
  });
  if (validationMethod !== undefined) query.set("validationMethod", validationMethod);
  return `/${locale}/account-verification/?${query.toString()}`;
}
