// The schedule's days, as local midnights. Days are stepped with the calendar rather than by adding
// 24 hours, so a change of daylight saving time never shifts a day onto its neighbour.

/** How many days the strip shows on each side of today. */
export const scheduleReach = 3;

/** At most this many events of a day are listed until the list is expanded. */
export const collapsedLimit = 5;

export function startOfDay(instant: number): number {
  const day = new Date(instant);
  day.setHours(0, 0, 0, 0);
  return day.getTime();
}

/** The local midnight `days` calendar days after the day of `instant`. */
export function addDays(instant: number, days: number): number {
  const day = new Date(instant);
  day.setHours(0, 0, 0, 0);
  day.setDate(day.getDate() + days);
  return day.getTime();
}

/** The last millisecond of the day of `instant`. */
export function endOfDay(instant: number): number {
  return addDays(instant, 1) - 1;
}

/** The seven days of the strip: today − 3 to today + 3. */
export function stripDays(now: number): number[] {
  return Array.from({ length: 2 * scheduleReach + 1 }, (_, index) => addDays(now, index - scheduleReach));
}

/**
 * The period asked for: from the first day of the strip to the end of its last, so that events on
 * the last day (which the strip offers) are read as well.
 */
export function scheduleRange(now: number): { date: number; endDate: number } {
  return { date: addDays(now, -scheduleReach), endDate: endOfDay(addDays(now, scheduleReach)) };
}

/** The fields of an event that the schedule sorts and picks by. */
export interface DatedEvent {
  type: string;
  date: number;
}

/** The dashboard lists sessions and exams only. */
const scheduleTypes: ReadonlySet<string> = new Set(["session", "mark"]);

/** The sessions and exams of the day of `day`, by start. */
export function eventsOfDay<Event extends DatedEvent>(events: readonly Event[], day: number): Event[] {
  const from = startOfDay(day);
  const to = endOfDay(day);
  return events
    .filter((event) => scheduleTypes.has(event.type) && event.date >= from && event.date <= to)
    .sort((first, second) => first.date - second.date);
}
