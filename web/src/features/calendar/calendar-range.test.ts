import { format } from "date-fns";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import {
  daysOf,
  droppedStart,
  monthWeeks,
  movedEnd,
  periodTitle,
  printedMonthDays,
  requestedRange,
  stepped,
} from "./calendar-range";

// Node reads TZ afresh when it changes, so one process can try each zone in turn.
const originalZone = process.env.TZ;
afterAll(() => {
  process.env.TZ = originalZone;
});
const zones = ["Africa/Algiers", "Europe/Paris", "America/New_York"];
const local = (instant: number) => format(instant, "yyyy-MM-dd HH:mm:ss.SSS EEE");

describe.each(zones)("requested periods in %s", (zone) => {
  it.each([
    ["month", [2025, 2, 15], "2025-03-01 00:00:00.000 Sat", "2025-04-04 23:59:59.999 Fri"],
    // Paris and New York change their clocks in these months.
    ["month", [2026, 2, 1], "2026-02-28 00:00:00.000 Sat", "2026-04-03 23:59:59.999 Fri"],
    ["month", [2026, 9, 31], "2026-09-26 00:00:00.000 Sat", "2026-11-06 23:59:59.999 Fri"],
    ["month", [2025, 11, 31], "2025-11-29 00:00:00.000 Sat", "2026-01-02 23:59:59.999 Fri"],
    ["week", [2025, 11, 31], "2025-12-28 00:00:00.000 Sun", "2026-01-03 23:59:59.999 Sat"],
    ["week", [2026, 2, 29, 12], "2026-03-29 00:00:00.000 Sun", "2026-04-04 23:59:59.999 Sat"],
    ["day", [2026, 2, 29, 12], "2026-03-29 00:00:00.000 Sun", "2026-03-29 23:59:59.999 Sun"],
    ["day", [2026, 10, 1, 12], "2026-11-01 00:00:00.000 Sun", "2026-11-01 23:59:59.999 Sun"],
  ] as const)("%s of %j", (view, [year, month, day, hour = 10], from, to) => {
    process.env.TZ = zone;
    const range = requestedRange(view, new Date(year, month, day, hour));
    expect([local(range.from), local(range.to)]).toEqual([from, to]);
  });

  it("lays the month out in whole weeks from Saturday, one midnight per day through clock changes", () => {
    process.env.TZ = zone;
    const weeks = monthWeeks(new Date(2026, 2, 10));
    expect(weeks).toHaveLength(5);
    expect(weeks.every((week) => week.length === 7 && format(week[0] as Date, "EEE") === "Sat")).toBe(true);
    const days = weeks.flat().map((day) => format(day, "yyyy-MM-dd HH:mm"));
    expect(new Set(days).size).toBe(35);
    expect(days.every((day) => day.endsWith("00:00"))).toBe(true);
    expect(daysOf(requestedRange("week", new Date(2026, 9, 25))).map((day) => format(day, "d"))).toEqual([
      "25",
      "26",
      "27",
      "28",
      "29",
      "30",
      "31",
    ]);
  });

  it("prints six weeks from the Sunday on or before the first", () => {
    process.env.TZ = zone;
    const days = printedMonthDays(new Date(2026, 1, 14));
    expect([
      days.length,
      format(days[0] as Date, "yyyy-MM-dd EEE"),
      format(days[41] as Date, "yyyy-MM-dd"),
    ]).toEqual([42, "2026-02-01 Sun", "2026-03-14"]);
  });

  it("keeps a dragged session's clock time and length across a change of clock", () => {
    process.env.TZ = zone;
    const start = new Date(2026, 2, 27, 10, 15).getTime();
    const end = new Date(2026, 2, 27, 11, 45).getTime();
    const monthDrop = droppedStart(start, { day: new Date(2026, 2, 30) });
    expect(local(monthDrop)).toBe("2026-03-30 10:15:00.000 Mon");
    expect(movedEnd(start, end, monthDrop)).toBe(monthDrop + 90 * 60_000);
    expect(local(droppedStart(start, { day: new Date(2026, 2, 29), hour: 14, keepMinutes: true }))).toBe(
      "2026-03-29 14:15:00.000 Sun",
    );
    expect(local(droppedStart(start, { day: new Date(2026, 2, 29), hour: 9 }))).toBe(
      "2026-03-29 09:00:00.000 Sun",
    );
  });
});

describe("the toolbar", () => {
  beforeAll(() => {
    process.env.TZ = "Africa/Algiers";
  });

  it("steps by a month, a week or a day, and across the year's end", () => {
    const newYearsEve = new Date(2025, 11, 31, 10);
    expect(format(stepped("month", newYearsEve, 1), "yyyy-MM-dd")).toBe("2026-01-31");
    expect(format(stepped("month", new Date(2026, 0, 31), 1), "yyyy-MM-dd")).toBe("2026-02-28");
    expect(format(stepped("week", newYearsEve, 1), "yyyy-MM-dd")).toBe("2026-01-07");
    expect(format(stepped("day", new Date(2026, 0, 1), -1), "yyyy-MM-dd")).toBe("2025-12-31");
  });

  it.each([
    ["month", 10, { month: "March 2026" }],
    ["week", 10, { week: 3, month: "March 2026" }],
    ["week", 1, { week: 1, month: "March 2026" }],
    ["day", 10, { day: "Tuesday, 10 March 2026" }],
  ] as const)("titles the %s view of the %sth", (view, day, title) => {
    expect(periodTitle(view, new Date(2026, 2, day, 10))).toEqual(title);
  });

  it("leaves an event without an end without one after a move", () => {
    expect(movedEnd(1000, null, 5000)).toBeNull();
    expect(movedEnd(1000, 500, 5000)).toBe(5000);
  });
});
