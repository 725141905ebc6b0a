import { describe, expect, it } from "vitest";
import { generatePassword, passwordStrength } from "./password";

/** A source that repeats the given draws, so the output is fixed. */
const draws = (...values: number[]) => {
  let index = 0;
  return (bound: number) => (values[index++ % values.length] ?? 0) % bound;
};

describe("generatePassword", () => {
  it("writes the first words of both names, two digits from 2 to 9 and a symbol", () => {
    const password = generatePassword("mohamed amine", "BENALI", 9);
    expect(password).toMatch(/^Mohamed\.Benali[2-9]{2}[!@#$%&*_+\-=]$/);
  });

  it("adds digits until a short name reaches the form's minimum", () => {
    const password = generatePassword("Al", "Bo", 9, draws(0));
    expect(password).toBe("Al.Bo222!");
    expect(generatePassword("Li", "Wu", 12)).toMatch(/^Li\.Wu[2-9]{6}[!@#$%&*_+\-=]$/);
  });

  it("without both names gives twelve characters holding every kind", () => {
    for (let attempt = 0; attempt < 20; attempt++) {
      const password = generatePassword("", "Benali", 9);
      expect(password).toHaveLength(12);
      expect(password).toMatch(/[A-Z]/);
      expect(password).toMatch(/[a-z]/);
      expect(password).toMatch(/[2-9]/);
      expect(password).toMatch(/[!@#$%&*_+\-=]/);
      expect(password).not.toMatch(/[IOlio01]/);
    }
  });
});

describe("passwordStrength", () => {
  it.each([
    ["", "weak", 0, "red"],
    ["abc", "weak", 20, "red"],
    ["abcdefgh", "weak", 20, "red"],
    ["abcdefg1", "medium", 50, "orange"],
    ["Abcdefg1", "strong", 80, "orange"],
    ["Ab1!", "strong", 80, "orange"],
    ["Abcdef1!", "veryStrong", 100, "green"],
  ])("%j is %s", (password, level, percent, colour) => {
    expect(passwordStrength(password)).toEqual({ level, percent, colour });
  });
});
