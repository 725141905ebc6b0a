import { describe, expect, it } from "vitest";
import { qrPayload, resolveCardKey } from "./card-key";

describe("resolveCardKey", () => {
  it.each([
    ["a trimmed string", { cardKey: "  K3y-42 " }, "K3y-42"],
    ["the string inside an object", { cardKey: { cardKey: "  nested-key  " } }, "nested-key"],
    [
      "the name and e-mail without a key",
      { name: "Nour  El Houda", email: "Nour.B@School.dz" },
      "nour-el-houda-nour.b@school.dz",
    ],
    [
      "the name and e-mail for a blank key",
      { cardKey: "   ", name: "Amine", email: "a@b.dz" },
      "amine-a@b.dz",
    ],
    [
      "the name and e-mail for a key of another type",
      { cardKey: 42, name: "Amine", email: "a@b.dz" },
      "amine-a@b.dz",
    ],
  ])("takes %s", (_case, user, key) => {
    expect(resolveCardKey(user)).toBe(key);
  });

  it("puts the key into the payload unchanged", () => {
    expect(qrPayload(resolveCardKey({ cardKey: { cardKey: " a&b=c d " } }))).toBe(
      "vudivodu://QRScanner?cardKey=a&b=c d",
    );
  });
});
