import type { ClassroomSheetRow, GroupSheetRow, MarkData, MarkResult, MarkStudentRow } from "@kelto/contract";

/** The types a new mark may take, in the order the form offers them. */
export const markTypes = ["exam", "tw", "quiz", "test", "project", "custom"] as const;
export type MarkType = (typeof markTypes)[number];

/** The type whose text a stored type reads as: "te" is an older spelling of "test". */
export function markTypeOf(stored: string | null | undefined): MarkType {
  if (stored === "te") return "test";
  return (markTypes as readonly string[]).includes(stored ?? "") ? (stored as MarkType) : "custom";
}

/** A new mark's scale, and the pass mark every result is shown against. */
export const defaultMaxValue = 20;
export const passMark = 10;

/**
 * How many semesters the tab offers: a group's own count, else the number of its semesters, else
 * two. A sheet reply that names a count replaces it.
 */
export function semesterCount(
  unit: { semestersNumber?: number | null; semesters?: readonly unknown[] | null } | undefined,
  fromReply?: number | null,
): number {
  const candidates = [fromReply, unit?.semestersNumber, unit?.semesters?.length];
  for (const candidate of candidates) {
    if (typeof candidate === "number" && Number.isInteger(candidate) && candidate >= 1) return candidate;
  }
  return 2;
}

export type ResultTone = "pass" | "fail" | "none";

/** How a sheet cell or total reads: two decimals coloured against the pass mark, "N/A", or a dash. */
export function resultView(value: MarkResult | undefined): { text: string; tone: ResultTone } {
  if (typeof value === "number" && Number.isFinite(value))
    return { text: value.toFixed(2), tone: value >= passMark ? "pass" : "fail" };
  if (value === "N/A") return { text: "N/A", tone: "none" };
  return { text: "—", tone: "none" };
}

/** A grade kept within its scale. */
export function clampMark(value: number, maxValue: number): number {
  return Math.min(Math.max(value, 0), maxValue);
}

/** A student's stored mark as a number; null when there is none or it is not one. */
export function storedMark(value: MarkStudentRow["value"]): number | null {
  if (value === null || value === undefined || value === "") return null;
  const number = typeof value === "number" ? value : Number(value);
  return Number.isFinite(number) ? number : null;
}

/**
 * What leaving a grade field sends: the typed mark within its scale, or null when there is
 * nothing to send (a text that is no number, an empty field, or the mark already stored).
 */
export function gradeToSend(typed: string, current: number | null, maxValue: number): number | null {
  if (typed.trim() === "") return null;
  const number = Number(typed);
  if (!Number.isFinite(number) || number === current) return null;
  const clamped = clampMark(number, maxValue);
  return clamped === current ? null : clamped;
}

/** Present becomes absent; absent or not yet taken becomes present. */
export function flippedPresence(isPresent: boolean | null | undefined): boolean {
  return isPresent !== true;
}

/** The mark as the drawer is given it. */
export type DrawerMark = {
  _id: string;
  title?: string | null;
  type?: string | null;
  coefficient?: number | null;
  maxValue?: number | null;
  /** The session the mark belongs to. */
  event?: string | null;
  stats?: { avg?: number | null; min?: number | null; max?: number | null } | null;
  date?: number | null;
};

/** The body of one student's grade or presence change. An ungraded student stays ungraded. */
export function studentMarkBody(
  mark: DrawerMark,
  row: MarkStudentRow,
  change: { value: number | null; isPresent: boolean | null },
) {
  return {
    markId: mark._id,
    markData: [
      {
        markValue: change.value,
        userId: row.student?._id ?? "",
        attendanceData: { isPresent: change.isPresent },
      },
    ],
    eventId: row.attendance?.event?._id ?? mark.event ?? null,
  };
}

/** A result column of a sheet: a subject of a group, or a mark type of a classroom. */
export type SheetColumn = { id: string; title: string };

/** A group sheet's subjects, in the order the first page names them. */
export function subjectColumns(rows: readonly GroupSheetRow[]): SheetColumn[] {
  const columns = new Map<string, string>();
  for (const row of rows) {
    for (const [id, entry] of Object.entries(row.classrooms ?? {})) {
      if (!columns.has(id)) columns.set(id, entry.classroom.title);
    }
  }
  return [...columns].map(([id, title]) => ({ id, title }));
}

/** A classroom sheet's mark types, in the order the first page names them, titled by `typeText`. */
export function typeColumns(
  rows: readonly ClassroomSheetRow[],
  typeText: (type: MarkType) => string,
): SheetColumn[] {
  const types: string[] = [];
  for (const row of rows) {
    for (const type of Object.keys(row.grades ?? {})) if (!types.includes(type)) types.push(type);
  }
  return types.map((type) => ({ id: type, title: typeText(markTypeOf(type)) }));
}

/** What the mark form holds; numbers are kept as typed until sent. */
export type MarkForm = {
  title: string;
  type: MarkType;
  coefficient: string;
  maxValue: string;
  semester: number;
  /** A local date and time, "YYYY-MM-DDTHH:MM", or empty. */
  when: string;
};

export function emptyMarkForm(semester: number): MarkForm {
  return { title: "", type: "exam", coefficient: "1", maxValue: String(defaultMaxValue), semester, when: "" };
}

const twoDigits = (value: number) => String(value).padStart(2, "0");

/** An instant as a local date-and-time field reads it. */
export function localDateTime(instant: number): string {
  const at = new Date(instant);
  return `${at.getFullYear()}-${twoDigits(at.getMonth() + 1)}-${twoDigits(at.getDate())}T${twoDigits(at.getHours())}:${twoDigits(at.getMinutes())}`;
}

/** The form filled from a listed mark, with the defaults for what it lacks. */
export function markFormOf(
  row: { mark: DrawerMark & { semester?: number | null }; date?: number | null },
  semester: number,
): MarkForm {
  const { mark } = row;
  const known = (value: string | null | undefined): value is MarkType =>
    (markTypes as readonly string[]).includes(value ?? "");
  return {
    title: mark.title ?? "",
    type: known(mark.type) ? mark.type : mark.type === "te" ? "test" : "exam",
    coefficient: String(mark.coefficient ?? 1),
    maxValue: String(mark.maxValue ?? defaultMaxValue),
    semester: mark.semester ?? semester,
    when: typeof row.date === "number" ? localDateTime(row.date) : "",
  };
}

/** A number field's text as sent: anything that is no number becomes 0. */
export function formNumber(text: string): number {
  const number = text.trim() === "" ? Number.NaN : Number(text);
  return Number.isFinite(number) ? number : 0;
}

/** The mark's data as the requests carry it; the session date only when one is set. */
export function markDataOf(form: MarkForm): MarkData {
  const date = form.when === "" ? Number.NaN : new Date(form.when).getTime();
  return {
    title: form.title.trim(),
    type: form.type,
    coefficient: formNumber(form.coefficient),
    maxValue: formNumber(form.maxValue),
    semester: form.semester,
    ...(Number.isFinite(date) ? { event: { date } } : {}),
  };
}

/** A person as the sheets and the drawer name them. */
export function studentName(
  student: { name?: string | null; last?: string | null } | null | undefined,
): string {
  const name = `${student?.name ?? ""} ${student?.last ?? ""}`.trim();
  return name === "" ? "—" : name;
}

/** A statistic or setting of a mark as shown: the figure, to `decimals` places when given, or a dash. */
export function figureText(value: number | null | undefined, decimals?: number): string {
  if (typeof value !== "number" || !Number.isFinite(value)) return "—";
  return decimals === undefined ? String(value) : value.toFixed(decimals);
}
