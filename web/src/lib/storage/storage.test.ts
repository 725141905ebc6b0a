// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { readAccounts, readSession, upsertAccount, writeSession } from "../session";
import { appStorage, createAppStorage, localStore, tokenStore } from ".";
import { cookieText } from "./cookies";

beforeEach(() => {
  window.localStorage.clear();
});
const spies: { mockRestore(): void }[] = [];
afterEach(() => {
  for (const spy of spies.splice(0)) spy.mockRestore();
});

describe("local storage that fails", () => {
  it("reads nothing and skips writes instead of throwing", () => {
    const refused = () => {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
    spies.push(
      vi.spyOn(Storage.prototype, "getItem").mockImplementation(refused),
      vi.spyOn(Storage.prototype, "setItem").mockImplementation(refused),
      vi.spyOn(Storage.prototype, "removeItem").mockImplementation(refused),
    );
    expect(localStore.set("deviceId", "x")).toBe(false);
    expect(localStore.get("deviceId")).toBeNull();
    tokenStore.set("t");
    expect(tokenStore.get()).toBeNull();
    expect(() => tokenStore.clear()).not.toThrow();
    expect(readSession()).toBeNull();
    expect(readAccounts()).toEqual([]);
    expect(() => upsertAccount({ _id: "a1", token: "t" })).not.toThrow();
  });

  it("reads nothing when the window refuses access to storage itself", () => {
    spies.push(
      vi.spyOn(window, "localStorage", "get").mockImplementation(() => {
        throw new DOMException("The operation is insecure.", "SecurityError");
      }),
    );
    expect(appStorage.get("sidebar_state")).toBeNull();
    expect(localStore.getJson("accounts")).toBeNull();
  });
});

describe("stored records", () => {
  it("keeps the token under the application's prefix", () => {
    tokenStore.set("abc");
    expect(window.localStorage.getItem("kelto.token")).toBe("abc");
    tokenStore.clear();
    expect(window.localStorage.getItem("kelto.token")).toBeNull();
  });

  it.each([
    ["damaged text", "{not json"],
    ["no id", JSON.stringify({ name: "École" })],
    ["a list", JSON.stringify([{ _id: "a1" }])],
  ])("reads a session record with %s as no session", (_case, text) => {
    window.localStorage.setItem("currentAccount", text);
    expect(readSession()).toBeNull();
  });

  it("drops fields of the wrong type and keeps unknown ones", () => {
    writeSession({ _id: "a1", name: "École Ibn Khaldoun", schoolType: "support", extra: { n: 1 } });
    window.localStorage.setItem(
      "currentAccount",
      JSON.stringify({ _id: "a1", name: 42, location: "Oran", extra: { n: 1 }, token: "leaked" }),
    );
    expect(readSession()).toEqual({ _id: "a1", extra: { n: 1 } });
  });

  it("replaces the account with the same id and skips damaged entries", () => {
    window.localStorage.setItem(
      "accounts",
      JSON.stringify([{ _id: "a1", token: "old" }, "garbage", null, { _id: "a2", token: "two" }]),
    );
    upsertAccount({ _id: "a1", token: "new" });
    upsertAccount({ _id: "a3", token: "three" });
    expect(readAccounts().map((entry) => [entry._id, entry.token])).toEqual([
      ["a1", "new"],
      ["a2", "two"],
      ["a3", "three"],
    ]);
  });

  it("keeps application keys as cookies of the bare name in a web build", () => {
    const cookies = createAppStorage("cookie");
    cookies.set("sidebar_state", "true", { maxAgeSeconds: 60 });
    expect(document.cookie).toContain("sidebar_state=true");
    expect(cookies.get("sidebar_state")).toBe("true");
    cookies.remove("sidebar_state");
    expect(cookies.get("sidebar_state")).toBeNull();
  });
});

describe("the web build's cookies", () => {
  afterEach(() => {
    vi.unstubAllEnvs();
    vi.resetModules();
    for (const name of ["token", "sidebar_state"]) {
      // biome-ignore lint/suspicious/noDocumentCookie: clearing what the test wrote
      document.cookie = `${name}=; path=/; max-age=0`;
    }
  });

  it("keeps the token and the sidebar in cookies, never in local storage", async () => {
    vi.stubEnv("NEXT_PUBLIC_KELTO_DESKTOP_BUILD", "false");
    vi.resetModules();
    const web = await import(".");
    web.tokenStore.set("t=1;x");
    web.appStorage.set("sidebar_state", "false");
    expect(document.cookie).toContain(`token=${encodeURIComponent("t=1;x")}`);
    expect(web.tokenStore.get()).toBe("t=1;x");
    expect(web.appStorage.get("sidebar_state")).toBe("false");
    expect(window.localStorage.length).toBe(0);
    web.tokenStore.clear();
    expect(web.tokenStore.get()).toBeNull();
  });

  it.each([
    ["http", false, "token=a%20b; path=/; max-age=2592000; SameSite=Lax"],
    ["https", true, "token=a%20b; path=/; max-age=2592000; SameSite=Lax; Secure"],
  ])("writes the whole site's cookie over %s", (_scheme, secure, text) => {
    expect(cookieText("token", "a b", 2_592_000.7, secure)).toBe(text);
  });

  it("expires a removed cookie at once", () => {
    expect(cookieText("sidebar_state", "", -5, false)).toBe(
      "sidebar_state=; path=/; max-age=0; SameSite=Lax",
    );
  });
});
