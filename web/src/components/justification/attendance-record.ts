import type { AttendanceAttachment, AttendanceData, AttendanceRecord } from "@kelto/contract";

export const absenceDecisions = ["accepted", "refused", "no-decision"] as const;
export type AbsenceDecision = (typeof absenceDecisions)[number];

/** Where a screen keeps a justification's documents: most say `attachments`, the student profile `attachements`. */
export type AttachmentsField = "attachments" | "attachements";

export function recordId(record: AttendanceRecord): string | null {
  return record._id || record.id || null;
}

export function studentIdOf(record: AttendanceRecord): string | null {
  return record.student?._id || record.student?.id || record.studentId || null;
}

/** The name and last name, else the fallback ("Student"). */
export function studentName(record: AttendanceRecord, fallback: string): string {
  const name = [record.student?.name, record.student?.last]
    .map((part) => part?.trim() ?? "")
    .filter((part) => part !== "")
    .join(" ");
  return name === "" ? fallback : name;
}

export function decisionOf(record: AttendanceRecord): AbsenceDecision | null {
  const word = record.absenceDecision;
  return absenceDecisions.find((decision) => decision === word) ?? null;
}

/**
 * The "J" mark of an absence: green for an accepted decision, red for a refused one, neutral when
 * undecided but explained; none for a presence or a bare absence.
 */
export function justificationMark(record: AttendanceRecord): "accepted" | "refused" | "neutral" | null {
  if (record.isPresent !== false) return null;
  const decision = decisionOf(record);
  if (decision === "accepted" || decision === "refused") return decision;
  if (decision === "no-decision") return "neutral";
  const explained = Boolean(record.absenceReason?.trim() || record.note?.trim());
  return explained ? "neutral" : null;
}

/** A reply's record: a record, or a list whose first element is the record. */
export function firstRecord(
  value: AttendanceRecord | AttendanceRecord[] | null | undefined,
): AttendanceRecord | null {
  if (Array.isArray(value)) return value[0] ?? null;
  return value ?? null;
}

export function attachmentsOf(record: AttendanceRecord, field: AttachmentsField): AttendanceAttachment[] {
  const list = record[field];
  return Array.isArray(list) ? list : [];
}

/**
 * What a save sends: the reason (empty when none), the documents as they are, and the presence,
 * decision and note only when they are set, so a save never invents a value the record lacks.
 */
export function attendanceUpdate(
  record: AttendanceRecord,
  field: AttachmentsField,
): { attendanceId: string | null; attendanceData: AttendanceData } {
  const decision = decisionOf(record);
  return {
    attendanceId: recordId(record),
    attendanceData: {
      absenceReason: record.absenceReason ?? "",
      [field]: attachmentsOf(record, field),
      ...(record.isPresent === true || record.isPresent === false ? { isPresent: record.isPresent } : {}),
      ...(decision === null ? {} : { absenceDecision: decision }),
      ...(typeof record.note === "string" ? { note: record.note } : {}),
    },
  };
}
