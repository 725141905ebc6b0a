import { describe, expect, it } from "vitest";
import { placeholderStats, shownStats } from "./dashboard-stats-items";

describe("the dashboard's tiles", () => {
  const served = [
    { title: "revenue", value: 125_000, valueType: "currency" as const },
    { title: "enrolled_students", value: 126 },
    { title: "outstanding_payments", value: 8_480, valueType: "currency" as const },
    { title: "new_key", value: 3 },
  ];

  it("keep the server's order, and drop the payment figures for a school that takes no payments", () => {
    expect(shownStats(served, true).map((item) => item.title)).toEqual([
      "revenue",
      "enrolled_students",
      "outstanding_payments",
      "new_key",
    ]);
    expect(shownStats(served, false).map((item) => item.title)).toEqual(["enrolled_students", "new_key"]);
  });

  it("stand in as six zeros, the first two without a trend, filtered the same way", () => {
    expect(placeholderStats.map((item) => [item.title, item.value, item.subValue])).toEqual([
      ["enrolled_students", 0, undefined],
      ["total_classes", 0, undefined],
      ["sesssions", 0, 0],
      ["absences", 0, 0],
      ["revenue", 0, 0],
      ["outstanding_payments", 0, 0],
    ]);
    expect(shownStats(placeholderStats, false)).toHaveLength(4);
  });
});
