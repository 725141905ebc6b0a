import { describe, expect, it } from "vitest";
import { pathInLocale } from "./language-selector-path";

describe("pathInLocale", () => {
  it.each([
    ["/en/u/classes/class/", "fr", "/fr/u/classes/class/"],
    ["/fr/u/students/student/?_id=abc&tab=payments", "ar", "/ar/u/students/student/?_id=abc&tab=payments"],
    ["/ar/login/?callback=%2Far%2Fu%2Fdashboard%2F", "en", "/en/login/?callback=%2Far%2Fu%2Fdashboard%2F"],
    ["/en/", "ar", "/ar/"],
    ["/en", "fr", "/fr"],
    // Only the first locale segment changes; a later one is part of the route.
    ["/en/u/fr/", "ar", "/ar/u/fr/"],
    // A segment that merely starts like a locale is no locale.
    ["/english/page/", "fr", "/fr/english/page/"],
    ["/u/dashboard/?x=1#top", "fr", "/fr/u/dashboard/?x=1#top"],
    ["/", "ar", "/ar/"],
    ["", "en", "/en/"],
    // A "/en" inside the query is not a path segment.
    ["/u/x/?next=/en/login/", "fr", "/fr/u/x/?next=/en/login/"],
  ] as const)("%s in %s is %s", (address, locale, expected) => {
    expect(pathInLocale(address, locale)).toBe(expected);
  });
});
