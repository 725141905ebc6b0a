import { format } from "date-fns";
import { arDZ, enGB } from "date-fns/locale";
import { afterAll, describe, expect, it } from "vitest";
import { cellState, monthRange, monthTitle, sessionColumns, steppedMonth } from "./attendance-month";

// Node reads TZ afresh when it changes, so one process can try each zone in turn.
const originalZone = process.env.TZ;
afterAll(() => {
  process.env.TZ = originalZone;
});
const local = (instant: number) => format(instant, "yyyy-MM-dd HH:mm:ss.SSS");

describe.each(["Africa/Algiers", "Europe/Paris", "America/New_York"])("months in %s", (zone) => {
  it.each([
    [{ year: 2026, month: 11 }, "2026-12-01 00:00:00.000", "2026-12-31 23:59:59.999"],
    [{ year: 2028, month: 1 }, "2028-02-01 00:00:00.000", "2028-02-29 23:59:59.999"],
    // Paris and New York put their clocks forward in March and back in October or November.
    [{ year: 2026, month: 2 }, "2026-03-01 00:00:00.000", "2026-03-31 23:59:59.999"],
    [{ year: 2026, month: 9 }, "2026-10-01 00:00:00.000", "2026-10-31 23:59:59.999"],
    [{ year: 2026, month: 10 }, "2026-11-01 00:00:00.000", "2026-11-30 23:59:59.999"],
  ])("%j runs from its first midnight to its last millisecond", (shown, from, to) => {
    process.env.TZ = zone;
    const range = monthRange(shown);
    expect([local(range.startDate), local(range.endDate)]).toEqual([from, to]);
  });

  it("steps across year ends and heads each session with its local day and time", () => {
    process.env.TZ = zone;
    expect(steppedMonth({ year: 2026, month: 0 }, -1)).toEqual({ year: 2025, month: 11 });
    expect(steppedMonth({ year: 2026, month: 11 }, 1)).toEqual({ year: 2027, month: 0 });
    expect(steppedMonth({ year: 2026, month: 2 }, 1)).toEqual({ year: 2026, month: 3 });
    expect(monthTitle({ year: 2025, month: 11 }, enGB)).toBe("December 2025");

    const sessions = [
      { _id: "s1", date: new Date(2026, 2, 28, 8, 30).getTime() },
      { _id: "s2", date: new Date(2026, 2, 30, 8, 30).getTime() },
    ];
    expect(sessionColumns(sessions, "classroom", enGB)).toEqual([
      { id: "s1", weekday: "Sat", day: "28", time: "08:30" },
      { id: "s2", weekday: "Mon", day: "30", time: "08:30" },
    ]);
    expect(sessionColumns(sessions, "group", enGB).map((column) => column.time)).toEqual([null, null]);
    expect(
      sessionColumns([{ _id: "s3", date: new Date(2026, 1, 2, 14).getTime() }], "group", arDZ)[0]?.day,
    ).toBe("02");
  });
});

describe("a cell of the grid", () => {
  it.each([
    ["no record", undefined, { kind: "none" }],
    ["a presence", { isPresent: true, absenceReason: "stale" }, { kind: "present" }],
    ["an unmarked record", { _id: "a", isPresent: null }, { kind: "unknown" }],
    ["a bare absence", { isPresent: false }, { kind: "absent", mark: null }],
    [
      "a refused absence",
      { isPresent: false, absenceDecision: "refused" },
      { kind: "absent", mark: "refused" },
    ],
    [
      "an accepted absence",
      { isPresent: false, absenceDecision: "accepted" },
      { kind: "absent", mark: "accepted" },
    ],
    [
      "an absence with a note only",
      { isPresent: false, note: "Appel des parents" },
      { kind: "absent", mark: "neutral" },
    ],
    [
      "an absence awaiting a decision",
      { isPresent: false, absenceDecision: "no-decision" },
      { kind: "absent", mark: "neutral" },
    ],
  ])("shows %s", (_, record, shown) => {
    expect(cellState(record)).toEqual(shown);
  });
});
