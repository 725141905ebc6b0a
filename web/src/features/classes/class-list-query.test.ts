import { describe, expect, it } from "vitest";
import { relativeTime } from "./class-list-query";

const now = Date.UTC(2026, 11, 31, 10, 0);
const day = 86_400_000;

describe("when the next session comes", () => {
  it.each([
    ["en", day, "tomorrow"],
    ["fr", day, "demain"],
    ["en", 3 * day, "in 3 days"],
    // Arabic keeps the page's Latin digits.
    ["ar", 3 * day, "خلال 3 أيام"],
  ])("in %s, %i ms ahead reads %s", (locale, ahead, text) => {
    expect(relativeTime(now + ahead, now, locale)).toBe(text);
  });
});
