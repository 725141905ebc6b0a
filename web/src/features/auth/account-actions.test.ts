// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loadPage, request } from "@/lib/request";
import { readAccounts, readSession } from "@/lib/session";
import { localStore, storageKeys, tokenStore } from "@/lib/storage";
import { logout, storeSignIn, switchAccount } from "./account-actions";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/request/page-load", () => ({ loadPage: vi.fn() }));

const oliviers = {
  _id: "school-1",
  name: "École Les Oliviers",
  username: "oliviers",
  email: "oliviers@example.com",
  phone: "0550112233",
  userType: "school",
  schoolType: "language",
  isIdentifierVerified: true,
  verificationType: "email",
  description: "Kept although the contract does not name it",
};
const cedres = { ...oliviers, _id: "school-2", name: "Les Cèdres", schoolType: "public" };

function unlockPin() {
  localStore.set(storageKeys.pinUnlockUntil, String(Date.now() + 60_000));
}

beforeEach(() => {
  localStorage.clear();
  vi.mocked(request).mockReset();
  vi.mocked(loadPage).mockReset();
});
afterEach(() => vi.restoreAllMocks());

describe("signing in", () => {
  it("keeps one entry per account, holding the newer token, and locks the PIN", () => {
    unlockPin();
    expect(storeSignIn({ ...oliviers, token: "first" }, "first")).toBe(true);
    expect(storeSignIn(cedres, "cedres-token")).toBe(true);
    expect(storeSignIn({ ...oliviers, token: "second" }, "second")).toBe(true);

    expect(readAccounts().map((entry) => [entry._id, entry.token])).toEqual([
      ["school-1", "second"],
      ["school-2", "cedres-token"],
    ]);
    expect(tokenStore.get()).toBe("second");
    const session = readSession();
    expect(session).toMatchObject({ _id: "school-1", configVersion: 2, description: oliviers.description });
    expect(session?.config).toMatchObject({ structure: "flat", payment: "elements", hasCanteen: false });
    expect(localStorage.getItem("currentAccount")).not.toContain("second");
    expect(localStore.get(storageKeys.pinUnlockUntil)).toBeNull();
  });

  it("never leaves the previous account's token in place for an account that brought none", () => {
    storeSignIn(oliviers, "oliviers-token");
    storeSignIn(cedres, undefined);
    expect(tokenStore.get()).toBeNull();
  });

  it("stores nothing for a reply without an account id", () => {
    expect(storeSignIn({ name: "No id" }, "token")).toBe(false);
    expect(tokenStore.get()).toBeNull();
    expect(localStorage.getItem("accounts")).toBeNull();
  });
});

describe("switching accounts", () => {
  it("takes the stored entry's token and reloads", () => {
    const reload = vi.spyOn(window.location, "reload").mockImplementation(() => {});
    storeSignIn(oliviers, "oliviers-token");
    storeSignIn(cedres, "cedres-token");
    unlockPin();
    switchAccount({ ...oliviers });
    expect(tokenStore.get()).toBe("oliviers-token");
    expect(readSession()?._id).toBe("school-1");
    expect(localStore.get(storageKeys.pinUnlockUntil)).toBeNull();
    expect(reload).toHaveBeenCalledOnce();
  });

  it("leads an entry without a token to login, dropping the current token", () => {
    storeSignIn(oliviers, "oliviers-token");
    switchAccount({ ...cedres });
    expect(tokenStore.get()).toBeNull();
    expect(loadPage).toHaveBeenCalledWith("/en/login/");
  });

  it("reads a damaged account list as empty and uses the chosen entry", () => {
    vi.spyOn(window.location, "reload").mockImplementation(() => {});
    localStorage.setItem("accounts", "{not json");
    switchAccount({ ...cedres, token: "cedres-token" });
    expect(tokenStore.get()).toBe("cedres-token");
    expect(readSession()?._id).toBe("school-2");
  });
});

describe("logout", () => {
  it.each([
    ["answers", () => vi.mocked(request).mockResolvedValue({ response: {}, res: new Response() })],
    ["fails", () => vi.mocked(request).mockRejectedValue(new TypeError("Failed to fetch"))],
  ])(
    "when the platform %s, forgets the token everywhere but keeps the other accounts",
    async (_case, answer) => {
      answer();
      storeSignIn(cedres, "cedres-token");
      storeSignIn(oliviers, "oliviers-token");
      localStore.set(storageKeys.deviceToken, "desktop-no-push");
      unlockPin();

      await logout();

      expect(request).toHaveBeenCalledWith("/common/logout", {
        deviceToken: "desktop-no-push",
        platform: "web",
      });
      expect(tokenStore.get()).toBeNull();
      expect(readSession()).toBeNull();
      expect(readAccounts().map((entry) => [entry._id, entry.token])).toEqual([
        ["school-2", "cedres-token"],
        ["school-1", undefined],
      ]);
      expect(localStore.get(storageKeys.pinUnlockUntil)).toBeNull();
      expect(loadPage).toHaveBeenCalledWith("/en/login/");
    },
  );
});
