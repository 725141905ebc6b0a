import { and, eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { encodeTemplate } from "../src/attendance/template";
import { enrolments, fingerprints, groups, people } from "../src/database/schema";
import { finger, placedAgain } from "./fingers";
import { startTestSandbox, type TestSandbox } from "./harness";

// A Monday at 11:00: the demo school's groups are in class, and it takes presence once a day.
const now = new Date(2026, 11, 14, 11, 0).getTime();

let test: TestSandbox;
let token: string;
let otherToken: string;
let schoolId: string;

beforeAll(async () => {
  test = await startTestSandbox({ startAt: now });
  token = await test.signIn(0);
  otherToken = await test.signIn(1);
  schoolId = test.schoolId(0);
});
afterAll(() => test.close());

/** Students of a group of the demo school that is in session at 11:00. */
function students() {
  const group = test.sandbox.db
    .select()
    .from(groups)
    .where(and(eq(groups.schoolId, schoolId), eq(groups.title, "2AM - Groupe A")))
    .get();
  return test.sandbox.db
    .select({ student: people })
    .from(enrolments)
    .innerJoin(people, eq(people.id, enrolments.studentId))
    .where(eq(enrolments.groupId, group?.id ?? ""))
    .all()
    .map((row) => row.student);
}

/** Three captures of one finger, as the enrolment sends them. */
const enrolment = (seed: number) =>
  encodeTemplate([
    finger(seed),
    placedAgain(finger(seed), { rotation: 3, shift: [2, 1], seed: seed + 1 }),
    placedAgain(finger(seed), { rotation: -5, shift: [-3, 4], seed: seed + 2 }),
  ]);

const save = (userId: string, fingerName: "right-index" | "left-thumb", template: string, as = token) =>
  test.call("/fingerprint/save", { userId, finger: fingerName, template, version: "nbis-1" }, { token: as });

const list = async (userId: string, as = token) =>
  (await test.call("/fingerprint/list", { userId }, { token: as })).reply;

const scanFinger = (template: string, as = token) =>
  test.call("/attendance/scan-fingerprint", { template }, { token: as });

describe("fingerprints", () => {
  it("are saved once per finger, listed and removed", async () => {
    const [student] = students();
    if (student === undefined) throw new Error("no student");
    test.sandbox.db.delete(fingerprints).where(eq(fingerprints.personId, student.id)).run();
    expect((await save(student.id, "right-index", enrolment(11))).reply.payload).toEqual({ replaced: false });
    expect((await save(student.id, "left-thumb", enrolment(12))).reply.payload).toEqual({ replaced: false });
    expect((await save(student.id, "right-index", enrolment(13))).reply.payload).toEqual({ replaced: true });
    const saved = (await list(student.id)).payload?.fingerprints ?? [];
    expect(saved.map((entry) => entry.finger).sort()).toEqual(["left-thumb", "right-index"]);
    expect(saved.every((entry) => entry.createdAt === now)).toBe(true);

    const thumb = saved.find((entry) => entry.finger === "left-thumb");
    const removed = await test.call("/fingerprint/delete", { fingerprintId: thumb?._id ?? "" }, { token });
    expect(removed.reply.status).toBe("success");
    expect((await list(student.id)).payload?.fingerprints.map((entry) => entry.finger)).toEqual([
      "right-index",
    ]);
    const twice = await test.call("/fingerprint/delete", { fingerprintId: thumb?._id ?? "" }, { token });
    expect(twice.reply.status).toBe("error");
  });

  it("refuse a template the platform cannot read", async () => {
    const [student] = students();
    const unknownForm = await test.call(
      "/fingerprint/save",
      { userId: student?.id ?? "", finger: "right-ring", template: enrolment(20), version: "vendor-2" },
      { token },
    );
    expect(unknownForm.reply.status).toBe("error");
    expect((await save(student?.id ?? "", "right-index", "bm90IG1pbnV0aWFl")).reply.status).toBe("error");
  });

  it("mark the student whose finger is placed again, turned and shifted", async () => {
    const [, student, other] = students();
    if (student === undefined || other === undefined) throw new Error("no students");
    await save(student.id, "right-index", enrolment(31));
    await save(other.id, "right-index", enrolment(32));
    const probe = encodeTemplate([placedAgain(finger(31), { rotation: 28, shift: [-35, 22], seed: 39 })]);
    const reply = (await scanFinger(probe)).reply.payload;
    expect(reply).toMatchObject({
      outcome: "marked",
      alreadyPresent: false,
      student: { _id: student.id },
      item: { title: "2AM - Groupe A" },
      event: { date: new Date(2026, 11, 14).getTime() },
    });
  });

  it("say when a finger matches no one or cannot be read", async () => {
    const stranger = encodeTemplate([placedAgain(finger(99), { rotation: 10, shift: [0, 0], seed: 98 })]);
    expect((await scanFinger(stranger)).reply.payload).toEqual({ outcome: "unknown-finger", at: now });
    for (const unreadable of ["AAAA", "bm90IG1pbnV0aWFl", "AQAAAAEAAAAKAAAAFAAAAFoAAAA"]) {
      const answer = await scanFinger(unreadable);
      expect(answer.reply.payload, unreadable).toEqual({ outcome: "matcher-unavailable", at: now });
    }
  });

  it("give a non-student's finger as not a student", async () => {
    const teacher = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolId), eq(people.kind, "teacher")))
      .get();
    await save(teacher?.id ?? "", "left-thumb", enrolment(41));
    const probe = encodeTemplate([placedAgain(finger(41), { rotation: -12, shift: [8, -6], seed: 42 })]);
    expect((await scanFinger(probe)).reply.payload?.outcome).toBe("not-a-student");
  });

  it("belong to their school alone", async () => {
    const [, student] = students();
    if (student === undefined) throw new Error("no student");
    const probe = encodeTemplate([placedAgain(finger(31), { rotation: 5, shift: [4, 4], seed: 51 })]);
    expect((await scanFinger(probe, otherToken)).reply.payload?.outcome).toBe("unknown-finger");
    expect((await list(student.id, otherToken)).status).toBe("error");
    expect((await save(student.id, "left-thumb", enrolment(52), otherToken)).reply.status).toBe("error");
    const saved = (await list(student.id)).payload?.fingerprints ?? [];
    const removed = await test.call(
      "/fingerprint/delete",
      { fingerprintId: saved[0]?._id ?? "" },
      { token: otherToken },
    );
    expect(removed.reply.status).toBe("error");
    expect((await list(student.id)).payload?.fingerprints).toHaveLength(saved.length);
  });
});
