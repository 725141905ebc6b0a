// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { isOpenableAddress, openAddress } from "./safe-address";

afterEach(() => {
  vi.restoreAllMocks();
});

describe("addresses from the server or a user", () => {
  it.each([
    ["https://meet.example.org/abc", true],
    ["http://example.org", true],
    ["mailto:secretariat@ecole.dz", true],
    ["  https://example.org  ", true],
    ["javascript:alert(1)", false],
    ["JavaScript:alert(1)", false],
    ["data:text/html,<script>alert(1)</script>", false],
    ["file:///etc/passwd", false],
    ["kelto://localhost/en/login", false],
    ["/en/u/dashboard", false],
    ["example.org", false],
    ["", false],
  ])("%j is openable: %s", (url, expected) => {
    expect(isOpenableAddress(url)).toBe(expected);
  });

  it("opens only the safe ones, without an opener", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    expect(await openAddress("javascript:alert(document.cookie)")).toBe(false);
    expect(await openAddress(42)).toBe(false);
    expect(await openAddress("https://meet.example.org/abc")).toBe(true);
    expect(open.mock.calls).toEqual([["https://meet.example.org/abc", "_blank", "noopener"]]);
  });
});
