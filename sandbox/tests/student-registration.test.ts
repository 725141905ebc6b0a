import { type BodyOf, generatedEmailPlaceholder, type PersonRegistrationData } from "@kelto/contract";
import { eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { people } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
let token: string;

beforeAll(async () => {
  test = await startTestSandbox();
  token = await test.signIn(0);
});
afterAll(() => test.close());

const student = (
  overrides: Partial<PersonRegistrationData> = {},
  generateNewIdentifier = true,
): BodyOf<"/auth/classroom-registration"> => ({
  userData: {
    name: "Amina",
    last: "Belkacem",
    phoneNumber: "(055) 512-3456",
    email: generatedEmailPlaceholder,
    password: "Amina.Belkacem42!",
    userType: "student",
    schoolType: null,
    DOB: new Date(2014, 2, 9).getTime(),
    gender: "female",
    location: {
      wilaya: "Alger",
      commune: "Bab Ezzouar",
      fullLocation: "Bab Ezzouar, Alger",
      coordinates: { lat: 36.7, lang: 3.2 },
    },
    description: "",
    verificationType: "email",
    profilePicture: "",
    ...overrides,
  },
  generateNewIdentifier,
});

const register = (body: BodyOf<"/auth/classroom-registration">, as = token) =>
  test.call("/auth/classroom-registration", body, { token: as });

describe("a school registering a student", () => {
  it("makes up the e-mail, gives a card key that the scanner knows, and keeps the student", async () => {
    const { reply } = await register(student());
    expect(reply).toMatchObject({ status: "success", message: "Student has been created successfully." });
    const created = reply.payload;
    expect(created?.generatedEmail).toMatch(/^amina\.belkacem\d*@kelto\.localhost$/);
    const row = test.sandbox.db
      .select()
      .from(people)
      .where(eq(people.id, created?._id ?? ""))
      .get();
    expect(row).toMatchObject({
      kind: "student",
      email: created?.generatedEmail,
      cardKey: created?.cardKey,
      wilaya: "Alger",
    });
    const scanned = await test.call(
      "/attendance/scan",
      { raw: `vudivodu://QRScanner?cardKey=${created?.cardKey}` },
      { token },
    );
    // Known to the scanner; not enrolled anywhere yet.
    expect(scanned.reply.payload?.outcome).toBe("no-enrolment");
  });

  it("keeps a given address, and refuses it a second time in the same school", async () => {
    const body = student({ email: "Yacine.Haddad@example.dz", name: "Yacine", last: "Haddad" }, false);
    const first = await register(body);
    expect(first.reply.status).toBe("success");
    expect(first.reply.payload?.generatedEmail).toBeUndefined();
    expect((await register(body)).reply.status).toBe("error");
  });

  it("creates a registration sent again under its retry key once, and answers it as the first time", async () => {
    const named = (name: string) =>
      test.sandbox.db.select({ id: people.id }).from(people).where(eq(people.name, name)).all();
    const body = { ...student({ name: "Ilyes" }), requestId: "retry-of-a-lost-answer" };
    const seeded = named("Ilyes");
    const first = await register(body);
    const again = await register(body);
    expect(first.reply.status).toBe("success");
    expect(again.reply).toEqual(first.reply);
    expect(named("Ilyes")).toEqual([...seeded, { id: first.reply.payload?._id }]);

    // A given address sent again under its key is the same registration, not one refused as taken.
    const given = {
      ...student({ name: "Nour", email: "nour.saadi@example.dz" }, false),
      requestId: "second-key",
    };
    const kept = await register(given);
    expect((await register(given)).reply).toEqual(kept.reply);
    expect(kept.reply.status).toBe("success");

    // Another key, or none, is another registration.
    await register({ ...body, requestId: "third-key" });
    const { requestId: _key, ...unkeyed } = body;
    await register(unkeyed);
    expect(named("Ilyes")).toHaveLength(seeded.length + 3);
  });

  it.each([
    ["a phone of nine digits", student({ phoneNumber: "055 512 345" })],
    ["a description over 200 characters", student({ description: "x".repeat(201) })],
  ])("refuses %s", async (_case, body) => {
    expect((await register(body)).status).toBe(400);
  });

  it("answers only a signed-in school", async () => {
    expect((await test.call("/auth/classroom-registration", student())).status).toBe(401);
  });
});
