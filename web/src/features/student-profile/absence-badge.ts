import type { StudentAbsence } from "@kelto/contract";

export type AbsenceBadge = "accepted" | "refused" | "noDecision" | "unjustified";

/** A decision decides; without one, any reason or note means the school has yet to decide. */
export function absenceBadgeOf(absence: StudentAbsence): AbsenceBadge {
  if (absence.absenceDecision === "accepted") return "accepted";
  if (absence.absenceDecision === "refused") return "refused";
  const said = (text: string | null | undefined) => (text ?? "").trim() !== "";
  if (absence.absenceDecision === "no-decision" || said(absence.absenceReason) || said(absence.note)) {
    return "noDecision";
  }
  return "unjustified";
}

/** The event the justification is about: the event's own id, else the stored `eventId`. */
export function absenceEventId(absence: StudentAbsence): string | undefined {
  return absence.event?._id ?? absence.eventId;
}
