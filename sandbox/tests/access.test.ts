import { eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { accounts, settings } from "../src/database/schema";
import { demoSchools } from "../src/seed/schools";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
beforeAll(async () => {
  test = await startTestSandbox();
});
afterAll(() => test.close());

const desktopDevice = {
  deviceToken: { error: "desktop-no-push" },
  platform: "desktop",
  lang: "en",
  device: { deviceId: "6f1c2b9e-3d4a-4e5f-8a7b-9c0d1e2f3a4b", os: "Linux x86_64", browser: "Kelto" },
  appVersion: 2_002_008,
} as const;

function schoolIdOf(index: number): string {
  const email = demoSchools[index]?.email ?? "";
  const row = test.sandbox.db.select().from(accounts).where(eq(accounts.email, email)).get();
  if (row?.schoolId == null) throw new Error(`no school for ${email}`);
  return row.schoolId;
}

describe("bearer token", () => {
  it.each([
    ["no", undefined],
    ["a malformed", "Basic ZWxmYWRqcjprZWx0bzEyMzQ="],
    ["an unknown", "Bearer 9SkbL0d2tyyR8nqK1tFb3YxQ2mT7vWc5eHjPzAaUoIg"],
  ])("is required: %s Authorization header gets 401", async (_, authorization) => {
    const headers: Record<string, string> = { "Content-Type": "application/json" };
    if (authorization !== undefined) headers.Authorization = authorization;
    for (const [path, body] of [
      ["/classroom/get-settings", {}],
      ["/common/register-device-token", desktopDevice],
      ["/common/logout", { deviceToken: "desktop-no-push", platform: "web" }],
    ] as const) {
      const answer = await send(`${test.sandbox.origins.api}${path}`, {
        method: "POST",
        headers,
        body: JSON.stringify(body),
      });
      expect(answer.status, path).toBe(401);
      expect(answer.json()).toMatchObject({ status: "error" });
    }
  });

  it("stops working at logout, while another sign-in of the same school goes on", async () => {
    const first = await test.signIn(1);
    const second = await test.signIn(1);
    const loggedOut = await test.call(
      "/common/logout",
      { deviceToken: "desktop-no-push", platform: "web" },
      { token: first },
    );
    expect(loggedOut.reply.status).toBe("success");
    expect((await test.call("/classroom/get-settings", {}, { token: first })).status).toBe(401);
    expect((await test.call("/classroom/get-settings", {}, { token: second })).status).toBe(200);
  });

  it("of an account that is no school opens account operations but not school ones", async () => {
    const token = await test.signIn(0);
    const schoolAccount = test.sandbox.db
      .select()
      .from(accounts)
      .where(eq(accounts.email, demoSchools[0]?.email ?? ""))
      .get();
    // A teacher of that school, as a later issue will create them.
    test.sandbox.db
      .insert(accounts)
      .values({
        ...(schoolAccount as typeof accounts.$inferSelect),
        id: "a1b2c3d4e5f6a7b8c9d0e1f2",
        userType: "teacher",
        username: "teacher.nadia",
        name: "Nadia",
        last: "Cherif",
      })
      .run();
    const { reply } = await test.call("/auth/login", {
      identifier: "@teacher.nadia",
      password: "kelto1234",
      keepMeLoggedIn: false,
    });
    expect(reply).toMatchObject({ status: "success", payload: { userType: "teacher", schoolType: null } });
    expect(
      (await test.call("/common/register-device-token", desktopDevice, { token: reply.token })).status,
    ).toBe(200);
    expect((await test.call("/classroom/get-settings", {}, { token: reply.token })).status).toBe(403);
    expect((await test.call("/classroom/get-settings", {}, { token })).status).toBe(200);
  });
});

describe("separation of schools", () => {
  it("shows each school its own settings only", async () => {
    test.sandbox.db
      .insert(settings)
      .values([
        { schoolId: schoolIdOf(3), name: "receiptFooter", value: "Merci de votre confiance", updatedAt: 0 },
        { schoolId: schoolIdOf(4), name: "receiptFooter", value: "شكرا لثقتكم", updatedAt: 0 },
      ])
      .run();
    const formation = await test.call("/classroom/get-settings", {}, { token: await test.signIn(3) });
    const preschool = await test.call("/classroom/get-settings", {}, { token: await test.signIn(4) });
    const publicSchool = await test.call("/classroom/get-settings", {}, { token: await test.signIn(5) });
    expect(formation.reply.payload?.settings).toMatchObject({
      _id: schoolIdOf(3),
      classroomCode: "1234",
      receiptFooter: "Merci de votre confiance",
    });
    expect(preschool.reply.payload?.settings).toMatchObject({
      _id: schoolIdOf(4),
      receiptFooter: "شكرا لثقتكم",
    });
    expect(publicSchool.reply.payload?.settings).toMatchObject({ _id: schoolIdOf(5), classroomCode: "1234" });
    expect(publicSchool.reply.payload?.settings).not.toHaveProperty("receiptFooter");
  });

  it("lets only the school that stored a file register it as an attachment", async () => {
    const owner = await test.signIn(6);
    const other = await test.signIn(7);
    const bytes = Buffer.from("%PDF-1.4 emploi du temps");
    const link = await test.call(
      "/common/create-upload-link",
      { data: { contentType: "application/pdf", size: bytes.length, fileName: "1767225600000_emploi.pdf" } },
      { token: owner },
    );
    const { signedUrl = "", storageUrl = "" } = link.reply.payload ?? {};
    const put = await send(signedUrl, {
      method: "PUT",
      headers: { "Content-Type": "application/pdf" },
      body: bytes,
    });
    expect(put.status).toBe(200);
    const attachment = {
      url: storageUrl,
      title: "emploi.pdf",
      type: "document",
      size: bytes.length,
    } as const;
    const stolen = await test.call(
      "/common/create-attachment",
      { attachments: [attachment] },
      { token: other },
    );
    expect(stolen.reply.status).toBe("error");
    const own = await test.call("/common/create-attachment", { attachments: [attachment] }, { token: owner });
    expect(own.reply.status).toBe("success");
  });
});
