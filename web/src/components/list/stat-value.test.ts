import { describe, expect, it } from "vitest";
import { figureText, isFigureVisible, maskedText, trendText } from "./stat-value";

const text = { formatNumber: (value: number) => new Intl.NumberFormat("en").format(value), currency: "DA" };

describe("statistics tile text", () => {
  it.each([
    [1250000, "currency", "1,250,000 DA"],
    ["42.5", "percentage", "42.5%"],
    ["3000", "none", "3,000"],
    [7, undefined, "7"],
    ["n/a", "currency", "—"],
    ["", "none", "—"],
  ] as const)("%j as %s reads %s", (value, type, expected) => {
    expect(figureText(value, type, text)).toBe(expected);
  });

  it("signs a rise or no change and keeps the minus of a fall", () => {
    expect([
      trendText(12, "percentage", text),
      trendText(0, "none", text),
      trendText(-300, "currency", text),
    ]).toEqual(["+12%", "+0", "-300 DA"]);
  });

  it("masks a sum of money with its unit", () => {
    expect([maskedText("currency", "DA"), maskedText("percentage", "DA")]).toEqual(["•••• DA", "••••"]);
  });

  it.each([
    [{ sensitive: false, hasPin: true, isUnlocked: false, hiddenByUser: true }, true],
    [{ sensitive: true, hasPin: true, isUnlocked: false, hiddenByUser: false }, false],
    [{ sensitive: true, hasPin: true, isUnlocked: true, hiddenByUser: false }, true],
    [{ sensitive: true, hasPin: false, isUnlocked: false, hiddenByUser: false }, true],
    [{ sensitive: true, hasPin: false, isUnlocked: true, hiddenByUser: true }, false],
  ])("visibility of %j is %s", (tile, visible) => {
    expect(isFigureVisible(tile)).toBe(visible);
  });
});
