import { describe, expect, it } from "vitest";
import { safeCallbackPath } from "./callback";

describe("login callback", () => {
  it.each([
    ["/en/u/students/", "/en/u/students/"],
    ["/fr/u/students/student/?_id=42#marks", "/fr/u/students/student/?_id=42#marks"],
    ["/en/login/", null],
    ["/en/u/dashboard/?next=/login", null],
    ["//attacker.example/en/u/", null],
    ["/\\attacker.example", null],
    ["\\\\attacker.example", null],
    ["/\t/attacker.example", null],
    ["https://attacker.example/en/u/", null],
    ["javascript:alert(1)", null],
    ["kelto://localhost/en/u/", null],
    ["en/u/dashboard/", null],
    ["", null],
    [null, null],
  ])("%j opens %j", (callback, expected) => {
    expect(safeCallbackPath(callback, "kelto://localhost")).toBe(expected);
    expect(safeCallbackPath(callback, "https://app.example")).toBe(expected);
  });

  it("stays on the page's own origin once dot segments are resolved", () => {
    expect(safeCallbackPath("/en/u/../../u/dashboard/", "https://app.example")).toBe("/u/dashboard/");
    expect(safeCallbackPath("/en/u/%2e%2e/login/", "https://app.example")).toBeNull();
  });
});
