import { describe, expect, it } from "vitest";
import { activeFiltersOf, withoutFilter } from "./people-list-page";
import { isNarrowed, totalOf } from "./use-people-list";

describe("the paginator's total", () => {
  it.each([
    ["no statistics", undefined, 50],
    ["an empty list of statistics", [], 50],
    ["a numeric text", [{ title: "total_parents", value: "120" }], 120],
    ["a figure that is not a number", [{ title: "total_parents", value: "n/a" }], 50],
    ["zero", [{ title: "total_parents", value: 0 }], 0],
  ])("with %s", (_case, stats, total) => {
    expect(totalOf(stats)).toBe(total);
  });

  it("gives none while a search or a filter narrows the list", () => {
    const stats = [{ title: "total_parents", value: 73 }];
    expect(totalOf(stats, isNarrowed("zerrouki", {}))).toBeUndefined();
    expect(totalOf(stats, isNarrowed("", { relation: ["mother"] }))).toBeUndefined();
    expect(totalOf(stats, isNarrowed(" ", { relation: [] }))).toBe(73);
  });
});

describe("active filters", () => {
  const groups = [
    {
      id: "paymentStatus",
      title: "Payment Status",
      options: [
        { value: "paid", label: "Paid" },
        { value: "debt", label: "Debt" },
      ],
    },
    { id: "role", title: "Role", options: [{ value: "nurse", label: "Nurse" }] },
  ];

  it("lists the chosen values in the groups' order and drops values no group offers", () => {
    expect(activeFiltersOf(groups, { role: ["nurse"], paymentStatus: ["debt", "paid", "lost"] })).toEqual([
      { type: "paymentStatus", value: "paid" },
      { type: "paymentStatus", value: "debt" },
      { type: "role", value: "nurse" },
    ]);
  });

  it("removes one value of one group only", () => {
    expect(
      withoutFilter({ paymentStatus: ["paid", "debt"], role: ["nurse"] }, "paymentStatus", "paid"),
    ).toEqual({
      paymentStatus: ["debt"],
      role: ["nurse"],
    });
  });
});
