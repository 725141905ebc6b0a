/** The normalised answer of a removal check, whatever shape the server gave it. */
export interface EligibilityResult {
  payload: unknown;
  allowed: boolean;
  message: string;
}

const allowanceFields = ["allowed", "canProceed", "canDelete", "canFire", "eligible", "isAllowed"] as const;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null;
}

function present(value: unknown): boolean {
  return value !== undefined && value !== null;
}

export function eligibilityOf(reply: unknown): EligibilityResult {
  const envelope = isRecord(reply) ? reply : {};
  const payload = present(envelope.payload)
    ? envelope.payload
    : present(envelope.data)
      ? envelope.data
      : present(reply)
        ? reply
        : {};
  const candidates = [payload, ...(isRecord(payload) ? allowanceFields.map((field) => payload[field]) : [])];
  const allowed = candidates.find((candidate) => typeof candidate === "boolean");
  const payloadMessage = isRecord(payload) ? payload.message : undefined;
  const message =
    typeof payloadMessage === "string" && payloadMessage !== ""
      ? payloadMessage
      : typeof envelope.message === "string"
        ? envelope.message
        : "";
  return { payload, allowed: allowed === true, message };
}
