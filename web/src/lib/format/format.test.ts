import { describe, expect, it } from "vitest";
import { formatBytes, formatMoney, formatVersion, parseVersion } from ".";

describe("versions", () => {
  it.each([
    ["2.2.8", 2_002_008],
    ["2.3.0", 2_003_000],
    ["10.20.30", 10_020_030],
    ["2.3", 2_003_000],
    ["2.x.5", 2_000_005],
    ["", 0],
    ["1.2.3.4", 1_002_003],
  ])("parseVersion(%j) is %d", (text, number) => {
    expect(parseVersion(text)).toBe(number);
  });

  it.each([
    [2_002_008, "2.2.8"],
    [2_003_000, "2.3.0"],
    [10_020_030, "10.20.30"],
    [0, "0.0.0"],
  ])("formatVersion(%d) is %s", (number, text) => {
    expect(formatVersion(number)).toBe(text);
  });
});

describe("formatBytes", () => {
  it.each([
    [0, "0B"],
    [1_023, "1023B"],
    [1_024, "1KB"],
    [1_536, "2KB"],
    [1_048_575, "1024KB"],
    [1_572_864, "1.5MB"],
    [5_242_880, "5.0MB"],
    [12_582_912, "12.0MB"],
  ])("%d bytes read %s", (bytes, text) => {
    expect(formatBytes(bytes)).toBe(text);
  });
});

describe("formatMoney", () => {
  it.each([
    ["en", "DA", "12,500 DA"],
    ["ar", "DA", "12.500 DA"],
    ["en", "DZD", "12,500 DZD"],
  ] as const)("in %s with %s", (locale, unit, text) => {
    expect(formatMoney(12_500, locale, unit)).toBe(text);
  });

  it("uses the French grouping", () => {
    expect(formatMoney(12_500, "fr", "DA").replace(/\s/gu, " ")).toBe("12 500 DA");
  });
});
