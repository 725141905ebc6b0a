import { describe, expect, it } from "vitest";
import { salaryAmountText } from "./salary-text";

const words = { currency: "DA", session: "session", hour: "hour" };

describe("salary amount text", () => {
  it.each([
    ["share", 30, "en", "30 %"],
    ["bySession", 1500, "en", "1,500 DA / session"],
    ["byHour", 800.5, "en", "800.5 DA / hour"],
    ["fixed", 60000, "fr", "60 000 DA"],
    [null, 60000, "en", "60,000 DA"],
    ["share", null, "en", "—"],
    ["fixed", Number.NaN, "en", "—"],
  ] as const)("%s %s in %s", (type, amount, locale, text) => {
    expect(salaryAmountText(type, amount, locale, words).replace(/\u202f|\u00a0/g, " ")).toBe(text);
  });
});
