import { describe, expect, it } from "vitest";
import type { SessionRecord } from "@/lib/session";
import { formValuesOf, mergeUpdate, saveBody } from "./profile-record";

const record: SessionRecord = {
  _id: "a1",
  name: "El Fadjr",
  username: "elfadjr",
  email: "elfadjr@kelto.localhost",
  phone: "0550000001",
  verificationType: "email",
  profilePicture: "https://storage.kelto.localhost/public/old.png",
  socialLinks: { website: "https://elfadjr.example", instagram: "https://instagram.com/elfadjr" },
};

describe("the update a save sends", () => {
  it.each([
    ["email", { phoneNumber: "0661234567" }, "email"],
    ["phone", { email: "new@kelto.localhost" }, "phoneNumber"],
  ] as const)("leaves out the identifier verified by %s", (verificationType, sent, left) => {
    const account = { ...record, verificationType };
    const values = { ...formValuesOf(account), email: "new@kelto.localhost", phoneNumber: "0661234567" };
    const { userData } = saveBody(account, values, undefined);
    expect(userData).toMatchObject(sent);
    expect(userData).not.toHaveProperty(left);
  });

  it("never sends the user name, and sends the stored picture in place of a local preview", () => {
    const values = { ...formValuesOf(record), username: "renamed" };
    const body = saveBody(record, values, "blob:kelto://localhost/5f2e");
    expect(JSON.stringify(body)).not.toContain("renamed");
    expect(body.userData.profilePicture).toBe(record.profilePicture);
    expect(
      saveBody(record, values, "https://storage.kelto.localhost/public/new.png").userData.profilePicture,
    ).toBe("https://storage.kelto.localhost/public/new.png");
  });

  it("reads the number login stored as `phone`", () => {
    expect(formValuesOf(record).phoneNumber).toBe("0550000001");
  });
});

it("merges the reply over what was sent, link by link", () => {
  const sent = { description: "Primaire", socialLinks: { website: "https://sent.example", facebook: "" } };
  const merged = mergeUpdate(record, sent, {
    phoneNumber: "0661234567",
    socialLinks: { website: "https://answered.example" },
  });
  expect(merged).toMatchObject({
    _id: "a1",
    description: "Primaire",
    phoneNumber: "0661234567",
    profilePicture: record.profilePicture,
    socialLinks: {
      website: "https://answered.example",
      facebook: "",
      instagram: "https://instagram.com/elfadjr",
    },
  });
});
