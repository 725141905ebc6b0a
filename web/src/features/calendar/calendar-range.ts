import {
  addDays,
  addMonths,
  endOfDay,
  endOfMonth,
  endOfWeek,
  format,
  getWeekOfMonth,
  startOfDay,
  startOfMonth,
  startOfWeek,
} from "date-fns";
import { enGB } from "date-fns/locale";

export type CalendarView = "month" | "week" | "day";

/** Epoch milliseconds of local time, both ends included. */
export type DateRange = { from: number; to: number };

// The month grid runs from Saturday to Friday; the week view from Sunday to Saturday.
const gridWeek = { weekStartsOn: 6 } as const;
const listWeek = { weekStartsOn: 0 } as const;

/** The period whose events a view shows. */
export function requestedRange(view: CalendarView, shown: Date): DateRange {
  if (view === "month") {
    return {
      from: startOfWeek(startOfMonth(shown), gridWeek).getTime(),
      to: endOfWeek(endOfMonth(shown), gridWeek).getTime(),
    };
  }
  if (view === "week") {
    return { from: startOfWeek(shown, listWeek).getTime(), to: endOfWeek(shown, listWeek).getTime() };
  }
  return { from: startOfDay(shown).getTime(), to: endOfDay(shown).getTime() };
}

/** One step back or forward: a month, seven days or a day. */
export function stepped(view: CalendarView, shown: Date, direction: 1 | -1): Date {
  if (view === "month") return addMonths(shown, direction);
  return addDays(shown, view === "week" ? 7 * direction : direction);
}

/** The local midnights of the days from `from` to `to`. */
export function daysOf(range: DateRange): Date[] {
  const days: Date[] = [];
  for (let day = startOfDay(range.from); day.getTime() <= range.to; day = addDays(day, 1)) days.push(day);
  return days;
}

/** The month grid: weeks of seven days from Saturday to Friday. */
export function monthWeeks(shown: Date): Date[][] {
  const days = daysOf(requestedRange("month", shown));
  const weeks: Date[][] = [];
  for (let start = 0; start < days.length; start += 7) weeks.push(days.slice(start, start + 7));
  return weeks;
}

/** The printed month: six weeks from the Sunday on or before the first of the month. */
export function printedMonthDays(shown: Date): Date[] {
  const first = startOfWeek(startOfMonth(shown), listWeek);
  return Array.from({ length: 42 }, (_, index) => addDays(first, index));
}

/** The toolbar's title, with English month and day names as the calendar has always shown them. */
export function periodTitle(
  view: CalendarView,
  shown: Date,
): { month: string } | { week: number; month: string } | { day: string } {
  const month = format(shown, "MMMM yyyy", { locale: enGB });
  if (view === "month") return { month };
  if (view === "week") return { week: getWeekOfMonth(shown, { weekStartsOn: 1 }), month };
  return { day: format(shown, "EEEE, d MMMM yyyy", { locale: enGB }) };
}

/** The same clock time on another day: a drop on a day of the month grid keeps the hours and minutes. */
export function onDay(day: Date, time: number): number {
  const moment = new Date(day);
  const clock = new Date(time);
  moment.setHours(clock.getHours(), clock.getMinutes(), clock.getSeconds(), clock.getMilliseconds());
  return moment.getTime();
}

/** A drop target's new start for an event. */
export type DropTarget = { day: Date; hour?: number; keepMinutes?: boolean };

export function droppedStart(start: number, target: DropTarget): number {
  if (target.hour === undefined) return onDay(target.day, start);
  const moment = new Date(target.day);
  moment.setHours(target.hour, target.keepMinutes ? new Date(start).getMinutes() : 0, 0, 0);
  return moment.getTime();
}

/**
 * Where a moved event ends: it keeps its length, so it never ends before it begins. An event
 * without an end keeps none.
 */
export function movedEnd(start: number, end: number | null | undefined, newStart: number): number | null {
  if (typeof end !== "number") return null;
  return newStart + Math.max(0, end - start);
}
