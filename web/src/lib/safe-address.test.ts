// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { isOpenableAddress, openAddress } from "./safe-address";

afterEach(() => {
  vi.restoreAllMocks();
  Reflect.deleteProperty(window, "__KELTO__");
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

  it("in the desktop, gives web links to the program and mail links to the window", async () => {
    const invoke = vi.fn(async (command: string, args: Record<string, unknown>) =>
      command === "open_external" && !String(args.url).startsWith("http")
        ? Promise.reject("only http(s) links can be opened")
        : null,
    );
    Object.defineProperty(window, "__KELTO__", { value: { invoke }, configurable: true });
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    const followed: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
      followed.push(this.href);
    });
    expect(await openAddress("https://meet.example.org/abc")).toBe(true);
    expect(await openAddress("mailto:secretariat@ecole.dz")).toBe(true);
    expect(invoke.mock.calls).toEqual([["open_external", { url: "https://meet.example.org/abc" }]]);
    expect(followed).toEqual(["mailto:secretariat@ecole.dz"]);
    expect(open).not.toHaveBeenCalled();
  });
});
