import type { ProfileUser } from "@kelto/contract";

export type StudentRecord = { user: ProfileUser; cardKey?: string };

function record(value: unknown): Record<string, unknown> | undefined {
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : undefined;
}

function isUser(value: unknown): value is ProfileUser {
  const user = record(value);
  return user !== undefined && typeof user._id === "string" && typeof user.name === "string";
}

/** The profile reply's `user` and `cardKey`, beside its status or else in its payload. */
export function studentRecordOf(response: unknown): StudentRecord | undefined {
  const reply = record(response);
  const payload = record(reply?.payload);
  const user = isUser(reply?.user) ? reply.user : isUser(payload?.user) ? payload.user : undefined;
  if (user === undefined) return undefined;
  const cardKey = [reply?.cardKey, payload?.cardKey].find((key): key is string => typeof key === "string");
  return cardKey === undefined ? { user } : { user, cardKey };
}
