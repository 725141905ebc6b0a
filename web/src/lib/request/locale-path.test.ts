// @vitest-environment happy-dom
import { describe, expect, it } from "vitest";
import { currentLocale, localePath } from "./locale-path";

describe("localePath", () => {
  it.each([
    ["/fr/u/dashboard/", "/u/students", "fr", "/fr/u/students"],
    ["/ar/login/", "login", "ar", "/ar/login"],
    ["/settings/", "/login", "en", "/en/login"],
    ["/de/login/", "/login", "en", "/en/login"],
    ["/", "/", "en", "/en/"],
  ])("on %s, %s leads to %s", (page, path, locale, expected) => {
    window.history.replaceState(null, "", page);
    expect(currentLocale()).toBe(locale);
    expect(localePath(path)).toBe(expected);
  });
});
