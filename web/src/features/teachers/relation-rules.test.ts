import { describe, expect, it } from "vitest";
import { heldAmount, relationData } from "./relation-rules";

describe("the relation dialog's amount", () => {
  it.each([
    ["150", "share", "100"],
    ["100", "share", "100"],
    ["150", "fixed", "150"],
    ["-3", "byHour", "0"],
    ["", "share", ""],
    ["12.5", "share", "12.5"],
  ] as const)("typing %j with %s leaves %j", (typed, choice, held) => {
    expect(heldAmount(typed, choice)).toBe(held);
  });

  it.each([
    ["none", "", { salaryType: null, salaryAmount: null }],
    ["none", "300", { salaryType: null, salaryAmount: 300 }],
    ["share", "30", { salaryType: "share", salaryAmount: 30 }],
    ["fixed", "abc", { salaryType: "fixed", salaryAmount: null }],
    ["bySession", "1500.499", { salaryType: "bySession", salaryAmount: 1500.5 }],
  ] as const)("saves %s with %j as %o", (choice, text, saved) => {
    expect(relationData(choice, text)).toEqual(saved);
  });
});
