import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { demoPassword, demoSchools } from "../src/seed/schools";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
beforeAll(async () => {
  test = await startTestSandbox();
});
afterAll(() => test.close());

// Demo school 0 verified its e-mail, school 1 its phone.
async function signedIn(index: number) {
  const school = demoSchools[index];
  if (school === undefined) throw new Error(`no demo school ${index}`);
  const { reply } = await test.call("/auth/login", {
    identifier: school.email,
    password: demoPassword,
    keepMeLoggedIn: false,
  });
  if (reply.token === undefined || reply.payload === undefined) throw new Error("not signed in");
  return { token: reply.token, id: reply.payload._id, school };
}

describe("an account's own profile", () => {
  it("keeps what was saved, clears an emptied link, and login answers it", async () => {
    const { token, id, school } = await signedIn(0);
    const saved = await test.call(
      "/auth/update-user",
      {
        id,
        userData: {
          description: "École privée, cycle primaire.",
          socialLinks: { website: "https://elfadjr.example", facebook: "https://facebook.com/elfadjr" },
          phoneNumber: "0661234567",
        },
      },
      { token },
    );
    expect(saved.reply).toMatchObject({
      status: "success",
      message: "Profile updated!",
      payload: { phoneNumber: "0661234567", description: "École privée, cycle primaire." },
    });
    await test.call("/auth/update-user", { id, userData: { socialLinks: { facebook: "" } } }, { token });

    const again = await test.call("/auth/login", {
      identifier: school.email,
      password: demoPassword,
      keepMeLoggedIn: false,
    });
    expect(again.reply.payload).toMatchObject({
      phone: "0661234567",
      description: "École privée, cycle primaire.",
      socialLinks: { website: "https://elfadjr.example" },
    });
    expect(again.reply.payload?.socialLinks?.facebook).toBeUndefined();
  });

  it("refuses another account's id, a verified identifier and a local picture", async () => {
    const first = await signedIn(0);
    const second = await signedIn(1);
    const refusals = [
      [{ id: second.id, userData: { description: "not mine" } }, "You can only change your own profile."],
      [
        { id: first.id, userData: { email: "other@kelto.localhost" } },
        "This field is verified and cannot be changed.",
      ],
    ] as const;
    for (const [body, message] of refusals) {
      const { reply } = await test.call("/auth/update-user", body, { token: first.token });
      expect(reply).toEqual({ status: "error", message });
    }
    const phoneVerified = await test.call(
      "/auth/update-user",
      { id: second.id, userData: { phoneNumber: "0770000000" } },
      { token: second.token },
    );
    expect(phoneVerified.reply.status).toBe("error");

    const preview = await test.call(
      "/auth/update-user",
      { id: first.id, userData: { profilePicture: "blob:kelto://localhost/0d5c" } },
      { token: first.token },
    );
    expect(preview.status).toBe(400);
  });

  it("refuses an e-mail that another account of the same type uses", async () => {
    const second = await signedIn(1);
    const { reply } = await test.call(
      "/auth/update-user",
      { id: second.id, userData: { email: demoSchools[2]?.email ?? "" } },
      { token: second.token },
    );
    expect(reply).toMatchObject({ status: "error" });
    expect(reply.message).toMatch(/e-mail/);
  });
});
