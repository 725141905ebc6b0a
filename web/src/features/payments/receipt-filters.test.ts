import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { filterProblem, type ReceiptFilterValues, requestFilters, withoutFilter } from "./receipt-filters";

// Algiers is an hour ahead of UTC: a day read as UTC would start at 01:00 there and drop receipts.
const zone = process.env.TZ;
beforeAll(() => {
  process.env.TZ = "Africa/Algiers";
});
afterAll(() => {
  process.env.TZ = zone;
});

const now = Date.UTC(2026, 2, 20, 10, 0);
const algiersMidnight = (month: number, day: number) => Date.UTC(2026, month, day) - 3_600_000;

describe("the list request's filters", () => {
  it.each<[string, ReceiptFilterValues, unknown]>([
    ["none", {}, undefined],
    ["empty boxes", { from: "", to: "", min: " ", max: "" }, undefined],
    [
      "both days, each a whole local day",
      { from: "2026-03-05", to: "2026-03-07" },
      { dateRange: { start: algiersMidnight(2, 5), end: algiersMidnight(2, 8) - 1 } },
    ],
    [
      "only To: from the start of time",
      { to: "2026-03-07" },
      { dateRange: { start: 0, end: algiersMidnight(2, 8) - 1 } },
    ],
    [
      "only From: up to now",
      { from: "2026-03-05" },
      { dateRange: { start: algiersMidnight(2, 5), end: now } },
    ],
    ["a day that does not exist", { from: "2026-02-31" }, undefined],
    ["only a minimum: no maximum", { min: "1500" }, { amountRange: { min: 1500, max: null } }],
    ["only a maximum: from 0", { max: "9999.5" }, { amountRange: { min: 0, max: 9999.5 } }],
    ["a status and a type", { status: "pending", type: "vendor" }, { status: "pending", type: "vendor" }],
  ])("%s", (_case, values, sent) => {
    expect(requestFilters(values, now)).toEqual(sent);
  });

  it("runs one day from its first to its last millisecond of local time", () => {
    const range = requestFilters({ from: "2026-03-05", to: "2026-03-05" }, now)?.dateRange;
    expect(new Date(range?.start ?? 0).getHours()).toBe(0);
    expect((range?.end ?? 0) - (range?.start ?? 0)).toBe(86_400_000 - 1);
  });
});

describe("the filter dialog's boxes", () => {
  it.each<[ReceiptFilterValues, ReturnType<typeof filterProblem>]>([
    [{ min: "-5" }, "amount"],
    [{ max: "abc" }, "amount"],
    [{ from: "2026-03-07", to: "2026-03-05" }, "dateOrder"],
    [{ min: "500", max: "100" }, "amountOrder"],
    [{ from: "2026-03-05", to: "2026-03-05", min: "0", max: "0" }, undefined],
  ])("%j: %s", (values, problem) => {
    expect(filterProblem(values)).toBe(problem);
  });

  it("drops one filter with its tag and keeps the others", () => {
    const values: ReceiptFilterValues = { status: "failed", from: "2026-03-01", to: "2026-03-02", min: "5" };
    expect(withoutFilter(values, "dateRange")).toEqual({ status: "failed", min: "5" });
    expect(requestFilters(withoutFilter(values, "amountRange"), now)).not.toHaveProperty("amountRange");
  });
});
