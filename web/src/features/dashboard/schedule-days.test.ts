import { afterEach, describe, expect, it } from "vitest";
import { eventsOfDay, scheduleRange, stripDays } from "./schedule-days";

const savedZone = process.env.TZ;
afterEach(() => {
  process.env.TZ = savedZone;
});

/** A local wall-clock time of the zone in force, as epoch milliseconds. */
const at = (year: number, month: number, day: number, hours = 0, minutes = 0, ms = 0) =>
  new Date(year, month - 1, day, hours, minutes, 0, ms).getTime();

const wall = (instant: number) => {
  const day = new Date(instant);
  return `${day.getFullYear()}-${day.getMonth() + 1}-${day.getDate()} ${day.getHours()}:${day.getMinutes()}`;
};

describe("the schedule's days", () => {
  // Algiers keeps one offset all year; Paris and New York change theirs in spring and autumn.
  it.each([
    ["Africa/Algiers", [2026, 12, 30, 15], "2026-12-27 0:0", "2027-1-2 0:0", "2027-1-2 23:59"],
    ["Africa/Algiers", [2027, 3, 1, 0, 5], "2027-2-26 0:0", "2027-3-4 0:0", "2027-3-4 23:59"],
    ["Europe/Paris", [2027, 3, 28, 12], "2027-3-25 0:0", "2027-3-31 0:0", "2027-3-31 23:59"],
    ["Europe/Paris", [2026, 10, 25, 23, 30], "2026-10-22 0:0", "2026-10-28 0:0", "2026-10-28 23:59"],
    ["America/New_York", [2027, 3, 14, 3], "2027-3-11 0:0", "2027-3-17 0:0", "2027-3-17 23:59"],
  ] as const)("in %s around %j run at midnights from %s to %s", (zone, now, first, last, end) => {
    process.env.TZ = zone;
    const [year, month, day, hours = 0, minutes = 0] = now;
    const today = at(year, month, day, hours, minutes);
    const days = stripDays(today);
    expect(days).toHaveLength(7);
    expect(wall(days[0] ?? 0)).toBe(first);
    expect(wall(days[6] ?? 0)).toBe(last);
    expect(days.map((instant) => new Date(instant).getHours())).toEqual([0, 0, 0, 0, 0, 0, 0]);
    expect(new Set(days.map((instant) => new Date(instant).getDate())).size).toBe(7);
    const range = scheduleRange(today);
    expect(range.date).toBe(days[0]);
    expect(wall(range.endDate)).toBe(end);
    expect(new Date(range.endDate).getMilliseconds()).toBe(999);
  });
});

describe("a day's events", () => {
  const day = at(2026, 12, 31);
  const event = (id: string, type: string, date: number) => ({ _id: id, type, date });

  it("are its sessions and exams from 00:00 to 23:59:59.999, by start", () => {
    const events = [
      event("late", "session", at(2026, 12, 31, 23, 59)),
      event("next-day", "session", at(2027, 1, 1)),
      event("exam", "mark", at(2026, 12, 31, 8)),
      event("day-before", "mark", at(2026, 12, 30, 23, 59, 999)),
      event("midnight", "session", at(2026, 12, 31)),
      ...["homework", "payment", "canteen", "cantine", "semester"].map((type) =>
        event(type, type, at(2026, 12, 31, 10)),
      ),
    ];
    expect(eventsOfDay(events, day).map((found) => found._id)).toEqual(["midnight", "exam", "late"]);
  });
});
