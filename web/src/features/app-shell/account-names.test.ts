import { describe, expect, it } from "vitest";
import { fullName, initialOf } from "./account-names";

describe("account names", () => {
  it.each([
    [{ name: "Amina", last: "Benali" }, "Amina Benali", "A"],
    [{ name: "École El Nour" }, "École El Nour", "É"],
    [{ name: "Karim", last: "  " }, "Karim", "K"],
    [{ name: "", last: "Benali" }, null, "U"],
    [null, null, "U"],
    [{ name: 42 }, null, "U"],
  ])("%j", (account, name, initial) => {
    expect(fullName(account)).toBe(name);
    expect(initialOf(account)).toBe(initial);
  });
});
