import type { BodyOf } from "@kelto/contract";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { demoPassword, demoSchools } from "../src/seed/schools";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
beforeAll(async () => {
  test = await startTestSandbox();
});
afterAll(() => test.close());

/** The last six-digit code the sandbox printed. */
function printedCode(): string {
  const code = /: (\d{6})$/.exec(test.announcements.at(-1) ?? "")?.[1];
  if (code === undefined) throw new Error(`no code in ${test.announcements.at(-1)}`);
  return code;
}

function schoolRegistration(email: string, phoneNumber: string): BodyOf<"/auth/register"> {
  return {
    userData: {
      email,
      name: "École Les Oliviers",
      last: null,
      password: "Oliviers2024",
      phoneNumber,
      location: {
        wilaya: "Béjaïa",
        commune: "Béjaïa",
        fullLocation: "Béjaïa, Béjaïa",
        coordinates: { lat: 36.75, lang: 5.05 },
      },
      userType: "school",
      verificationType: "phone",
      DOB: null,
      schoolType: "support",
      gender: null,
    },
    schoolForm: {
      representativeName: "Karima Aït Ali",
      role: "owner",
      approximateTeachers: 6,
      approximateStudents: 90,
      numberOfBranches: 1,
    },
  };
}

describe("login", () => {
  const forms = ["email", "phone", "username"] as const;
  it.each(
    demoSchools.map((school, index) => [school.schoolType, forms[index % 3] ?? "email", school] as const),
  )("signs the %s school in by its %s", async (schoolType, form, school) => {
    const identifier = { email: school.email, phone: school.phone, username: `@${school.username}` }[form];
    const { status, reply } = await test.call("/auth/login", {
      identifier,
      password: demoPassword,
      keepMeLoggedIn: false,
    });
    expect(status).toBe(200);
    expect(reply).toMatchObject({
      status: "success",
      payload: { userType: "school", schoolType, name: school.name, isIdentifierVerified: true },
    });
    expect(reply.token).toMatch(/^\S{32,}$/);
    expect(reply.payload?.token).toBe(reply.token);
    const settings = await test.call("/classroom/get-settings", {}, { token: reply.token });
    expect(settings.reply.status).toBe("success");
  });

  it("refuses a wrong password and an unknown account alike, in the request's language", async () => {
    const school = demoSchools[0];
    for (const identifier of [school?.email ?? "", "personne@kelto.localhost"]) {
      const { status, reply } = await test.call(
        "/auth/login",
        { identifier, password: "not-the-password", keepMeLoggedIn: true },
        { locale: "fr" },
      );
      expect(status).toBe(200);
      expect(reply).toEqual({ status: "error", message: "Identifiant ou mot de passe incorrect." });
    }
  });

  it("answers a body that breaks the contract with 400 and an error envelope", async () => {
    const url = `${test.sandbox.origins.api}/auth/login`;
    for (const body of ['{"identifier":"elfadjr@kelto.localhost"}', "not json"]) {
      const answer = await send(url, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body,
      });
      expect(answer.status).toBe(400);
      expect(answer.json()).toMatchObject({ status: "error" });
    }
  });
});

describe("registration and verification", () => {
  it("keeps a new school out until the printed code verifies it", async () => {
    const registered = await test.call(
      "/auth/register",
      schoolRegistration("oliviers@kelto.localhost", "0550112233"),
    );
    expect(registered.reply).toMatchObject({
      status: "success",
      payload: { email: "oliviers@kelto.localhost", verificationType: "phone", isIdentifierVerified: false },
    });
    const userId = registered.reply.payload?._id ?? "";
    expect(registered.reply.payload?.id).toBe(userId);

    const credentials = { identifier: "0550112233", password: "Oliviers2024", keepMeLoggedIn: true };
    const early = await test.call("/auth/login", credentials);
    expect(early.reply.status).toBe("unverified");
    expect(early.reply.token).toBeUndefined();
    expect(early.reply.payload).toMatchObject({
      _id: userId,
      verificationType: "phone",
      isIdentifierVerified: false,
    });

    expect((await test.call("/auth/send-otp", { userId, sendWhere: "sms" })).reply.status).toBe("success");
    expect(test.announcements.at(-1)).toContain("sms to 0550112233");
    const code = printedCode();
    const wrong = code === "000000" ? "111111" : "000000";
    expect((await test.call("/auth/verify-otp", { userId, otp: wrong })).reply.status).toBe("error");
    expect((await test.call("/auth/verify-otp", { userId, otp: code })).reply.status).toBe("success");
    expect((await test.call("/auth/verify-otp", { userId, otp: code })).reply.status).toBe("error");

    const signedIn = await test.call("/auth/login", credentials);
    expect(signedIn.reply).toMatchObject({
      status: "success",
      payload: { schoolType: "support", username: "ecolelesoliviers" },
    });
  });

  it("refuses a second school with the same e-mail address", async () => {
    await test.call("/auth/register", schoolRegistration("cedres@kelto.localhost", "0550445566"));
    const again = await test.call(
      "/auth/register",
      schoolRegistration("Cedres@kelto.localhost", "0550778899"),
    );
    expect(again.reply.status).toBe("error");
  });

  it("drops a code after five wrong tries", async () => {
    const registered = await test.call(
      "/auth/register",
      schoolRegistration("palmiers@kelto.localhost", "0550998877"),
    );
    const userId = registered.reply.payload?._id ?? "";
    await test.call("/auth/send-otp", { userId, sendWhere: "email" });
    const code = printedCode();
    const wrong = code === "000000" ? "111111" : "000000";
    for (let attempt = 0; attempt < 5; attempt += 1)
      await test.call("/auth/verify-otp", { userId, otp: wrong });
    const late = await test.call("/auth/verify-otp", { userId, otp: code });
    expect(late.reply.status).toBe("error");
  });
});

describe("password reset", () => {
  it("sets a new password through the printed link and signs the account out everywhere", async () => {
    const school = demoSchools[2];
    if (school === undefined) throw new Error("no third demo school");
    const oldToken = await test.signIn(2);
    const found = await test.call("/auth/get-users-by-email", { email: school.email.toUpperCase() });
    expect(found.reply).toHaveLength(1);
    const userId = found.reply[0]?._id ?? "";

    expect((await test.call("/auth/forget-password", { userId }, { locale: "ar" })).reply.status).toBe(
      "success",
    );
    const link = /(kelto:\/\/localhost\/ar\/reset-password\/\?token=\S+)$/.exec(
      test.announcements.at(-1) ?? "",
    )?.[1];
    const token = decodeURIComponent(new URL(link ?? "kelto://localhost/").searchParams.get("token") ?? "");
    expect(token).not.toBe("");

    expect((await test.call("/auth/reset-password", { token, newPassword: "short7!" })).reply.status).toBe(
      "error",
    );
    expect((await test.call("/auth/reset-password", { token, newPassword: "Tafat-2025" })).reply.status).toBe(
      "success",
    );
    expect((await test.call("/auth/reset-password", { token, newPassword: "Tafat-2026" })).reply.status).toBe(
      "error",
    );

    const login = (password: string) =>
      test.call("/auth/login", { identifier: school.email, password, keepMeLoggedIn: true });
    expect((await login(demoPassword)).reply.status).toBe("error");
    expect((await login("Tafat-2025")).reply.status).toBe("success");
    expect((await test.call("/classroom/get-settings", {}, { token: oldToken })).status).toBe(401);
  });

  it("answers the account search with a bare list, empty when nothing matches", async () => {
    const { reply } = await test.call("/auth/get-users-by-email", { email: "personne@kelto.localhost" });
    expect(reply).toEqual([]);
  });
});
