import type { AttendanceRecord, SheetSession } from "@kelto/contract";
import { format, type Locale } from "date-fns";
import { justificationMark } from "@/components/justification";
import type { UnitKind } from "@/lib/class-unit";

/** A month of the calendar; `month` counts from 0 (January) as `Date` does. */
export type Month = { year: number; month: number };

export function monthOf(instant: number): Month {
  const moment = new Date(instant);
  return { year: moment.getFullYear(), month: moment.getMonth() };
}

/** The month `by` months away: before January comes December of the year before. */
export function steppedMonth(shown: Month, by: number): Month {
  const moment = new Date(shown.year, shown.month + by, 1);
  return { year: moment.getFullYear(), month: moment.getMonth() };
}

/** From the first day at 00:00:00.000 to the last at 23:59:59.999, local time. */
export function monthRange(shown: Month): { startDate: number; endDate: number } {
  return {
    startDate: new Date(shown.year, shown.month, 1).getTime(),
    // Day 0 of the next month is the last of this one, whatever the clock did in between.
    endDate: new Date(shown.year, shown.month + 1, 0, 23, 59, 59, 999).getTime(),
  };
}

/** The month's name and year, e.g. "December 2026". */
export function monthTitle(shown: Month, dateLocale: Locale): string {
  return format(new Date(shown.year, shown.month, 1), "LLLL yyyy", { locale: dateLocale });
}

/** The heading of one session's column; a group's sessions show no time. */
export type SessionColumn = { id: string; weekday: string; day: string; time: string | null };

export function sessionColumns(
  sessions: readonly SheetSession[],
  kind: UnitKind,
  dateLocale: Locale,
): SessionColumn[] {
  return sessions.map((session) => ({
    id: session._id,
    weekday: format(session.date, "EEE", { locale: dateLocale }),
    day: format(session.date, "dd"),
    time: kind === "classroom" ? format(session.date, "HH:mm") : null,
  }));
}

/** What a cell shows of a student's record for a session. */
export type CellState =
  | { kind: "none" }
  | { kind: "present" }
  | { kind: "absent"; mark: "accepted" | "refused" | "neutral" | null }
  | { kind: "unknown" };

export function cellState(record: AttendanceRecord | null | undefined): CellState {
  if (record === null || record === undefined) return { kind: "none" };
  if (record.isPresent === true) return { kind: "present" };
  if (record.isPresent === false) return { kind: "absent", mark: justificationMark(record) };
  return { kind: "unknown" };
}
