import { isRecord } from "@/lib/records";
/** The school's settings record, as the platform sends it: one value per setting name. */
export type ClassroomSettings = Record<string, unknown>;

/**
 * The settings record of a "/classroom/get-settings" reply: the payload's `settings`, else a top-level
 * `settings`, else nothing. A reply that is not a success carries no settings.
 */
export function settingsOfReply(reply: unknown): ClassroomSettings | null {
  if (!isRecord(reply) || reply.status !== "success") return null;
  if (isRecord(reply.payload) && isRecord(reply.payload.settings)) return reply.payload.settings;
  if (isRecord(reply.settings)) return reply.settings;
  return null;
}

/** The school's PIN as text, trimmed; empty when the settings hold none. */
export function classroomCodeOf(settings: ClassroomSettings | null): string {
  const code = settings?.classroomCode;
  if (typeof code === "string") return code.trim();
  if (typeof code === "number" && Number.isFinite(code)) return String(code);
  return "";
}

/** An entered PIN opens the lock only when the school has a code and it is the same text. */
export function pinMatches(settings: ClassroomSettings | null, entered: string): boolean {
  const code = classroomCodeOf(settings);
  return code !== "" && code === entered.trim();
}
