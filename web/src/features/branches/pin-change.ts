/** Where the PIN change of a branch stands. */
export type PinChangeStep = "verify" | "choose" | "done";

export const pinLength = 4;

/** Why a new PIN cannot be sent yet, or null when it can. */
export function newPinProblem(pin: string, confirmation: string): "length" | "mismatch" | null {
  if (pin.length !== pinLength || confirmation.length !== pinLength) return "length";
  if (pin !== confirmation) return "mismatch";
  return null;
}

/**
 * What a PIN reply means for the dialog: success moves on; an "error" reply was already shown by the
 * REST client as a toast, so nothing shows under the boxes; any other status shows the server's
 * message, else the step's own text.
 */
export function pinReplyOutcome(
  reply: { status?: string; message?: string } | undefined,
  fallback: string,
): { passed: true } | { passed: false; message: string | null } {
  if (reply?.status === "success") return { passed: true };
  if (reply?.status === "error") return { passed: false, message: null };
  return { passed: false, message: reply?.message || fallback };
}
