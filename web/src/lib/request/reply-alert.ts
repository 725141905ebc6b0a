import type { AlertStatus } from "../alerts";
import { defaultErrorText } from "./default-texts";

/** How a reply's status word is shown: words other than these two are warnings ("unverified"). */
export function alertStatusOf(status: string): AlertStatus {
  if (status === "success") return "success";
  if (status === "error") return "error";
  return "warning";
}

/**
 * The text to show for a reply: its own message, else the page's success text for a success, else
 * the client's default error text. A reply that did not succeed never borrows a success text.
 */
export function replyText(reply: { status: string; message?: string }, successText?: string): string | null {
  if (reply.message !== undefined && reply.message.trim() !== "") return reply.message;
  if (reply.status === "success") return successText ?? null;
  return defaultErrorText;
}
