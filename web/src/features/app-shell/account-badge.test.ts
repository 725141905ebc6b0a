import { describe, expect, it } from "vitest";
import english from "../../../messages/en/side-bar.json";
import { accountBadge } from "./account-badge";

const isSideBarKey = (key: string): key is keyof typeof english => Object.hasOwn(english, key);

describe("account badge", () => {
  it.each([
    [{ userType: "school", schoolType: "private-university" }, "school", "Private University"],
    [{ userType: "school", schoolType: "night-school" }, "school", "School"],
    [{ userType: "teacher", schoolType: "language" }, "person", "Teacher"],
    [{ userType: "inspector" }, "person", null],
    [null, "person", null],
  ])("%j", (account, kind, text) => {
    const badge = accountBadge(account, isSideBarKey);
    expect(badge.kind).toBe(kind);
    expect(badge.labelKey === null ? null : english[badge.labelKey]).toBe(text);
  });
});
