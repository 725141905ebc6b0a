import type { Locale } from "@/i18n/routing";
import { safeCallbackPath } from "./callback";
import { verificationPath } from "./verification-link";

/** Fixed in the page rather than the catalogue: the platform's own words for a refused account type. */
export const nonSchoolRefusal: Record<Locale, string> = {
  en: "Only schools are supported on the web version. Please try the mobile app.",
  fr: "Seules les ecoles sont prises en charge sur la version web. Veuillez utiliser l'application mobile.",
  ar: "نسخة الويب تدعم المدارس فقط. يرجى استخدام تطبيق الهاتف المحمول.",
};

export type ToastStatus = "success" | "warning";
export type ReplyToast = { status: ToastStatus; message: string };

/** What the login page does with a reply that is not an error. */
export type LoginStep =
  | { kind: "refused"; toast: ReplyToast }
  | {
      kind: "signed-in";
      toast: ReplyToast;
      account: Record<string, unknown>;
      token: string | undefined;
      destination: string;
    }
  | { kind: "verify"; toast: ReplyToast; destination: string }
  | { kind: "stay"; toast: ReplyToast };

function recordOf(value: unknown): Record<string, unknown> | undefined {
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : undefined;
}

function nonEmptyText(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

/**
 * The toast of a reply: its own message, else the page's success text for a success and the
 * client's default error text for anything else, so a refusal never reads as a success.
 */
export function replyToast(reply: unknown, successText: string, failureText: string): ReplyToast {
  const envelope = recordOf(reply) ?? {};
  const success = envelope.status === "success";
  return {
    status: success ? "success" : "warning",
    message: nonEmptyText(envelope.message) ?? (success ? successText : failureText),
  };
}

export function loginStep(
  reply: unknown,
  context: {
    locale: Locale;
    callback: string | null;
    origin: string;
    successText: string;
    failureText: string;
  },
): LoginStep {
  const envelope = recordOf(reply) ?? {};
  const account = recordOf(envelope.payload);
  const toast = replyToast(reply, context.successText, context.failureText);
  if (envelope.status === "success") {
    if (account?.userType !== "school") {
      return { kind: "refused", toast: { status: "warning", message: nonSchoolRefusal[context.locale] } };
    }
    return {
      kind: "signed-in",
      toast,
      account,
      token: nonEmptyText(envelope.token) ?? nonEmptyText(account.token),
      destination: safeCallbackPath(context.callback, context.origin) ?? `/${context.locale}/u/dashboard/`,
    };
  }
  if (account?.userType === "school" && account.isIdentifierVerified === true) return { kind: "stay", toast };
  // A reply without an account has nobody to verify.
  if (account === undefined) return { kind: "stay", toast };
  return { kind: "verify", toast, destination: verificationPath(context.locale, account) };
}
