import { and, eq, isNotNull, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { newId } from "../src/accounts/secret";
import { enrolmentBalances, studentDebt } from "../src/database/debts";
import { classrooms, enrolments, parentLinks, people, receipts } from "../src/database/schema";
import { demoSchools } from "../src/seed/schools";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
let token: string;
let otherToken: string;
let schoolId: string;
beforeAll(async () => {
  test = await startTestSandbox();
  token = await test.signIn(0);
  otherToken = await test.signIn(1);
  schoolId = test.schoolId(0);
});
afterAll(() => test.close());

/** A demo student owing money, with the enrolment the debt is on. */
function indebtedStudent(skip = 0) {
  const balance = enrolmentBalances(test.sandbox.db, schoolId).filter((row) => row.debt > 0)[skip];
  if (balance === undefined) throw new Error("the demo school has no debt");
  const enrolment = test.sandbox.db
    .select()
    .from(enrolments)
    .where(eq(enrolments.id, balance.enrolmentId))
    .get();
  if (enrolment === undefined) throw new Error("no enrolment");
  return { balance, enrolment };
}

function pay(
  enrolmentId: string,
  studentId: string,
  value: number,
  status: "success" | "pending" | "failed" = "success",
) {
  const now = test.sandbox.db.select().from(people).where(eq(people.id, studentId)).get();
  test.sandbox.db
    .insert(receipts)
    .values({
      id: newId(),
      schoolId,
      type: "broker",
      value,
      date: Date.now(),
      status,
      gateway: "cash",
      senderId: studentId,
      senderName: `${now?.name} ${now?.last}`,
      receiverName: demoSchools[0]?.name ?? "",
      enrolmentId,
      createdAt: Date.now(),
    })
    .run();
}

function unitOf(enrolment: { groupId: string | null; classroomId: string | null }) {
  return enrolment.groupId !== null
    ? { groupId: enrolment.groupId }
    : { classroomId: enrolment.classroomId ?? "" };
}

describe("debts", () => {
  it("follow the successful payments of an enrolment, never going below zero", () => {
    const { balance, enrolment } = indebtedStudent();
    const before = studentDebt(test.sandbox.db, schoolId, enrolment.studentId);
    pay(enrolment.id, enrolment.studentId, 1000, "pending");
    pay(enrolment.id, enrolment.studentId, 1000, "failed");
    expect(studentDebt(test.sandbox.db, schoolId, enrolment.studentId)).toBe(before);
    const part = Math.min(1000, balance.debt);
    pay(enrolment.id, enrolment.studentId, part);
    expect(studentDebt(test.sandbox.db, schoolId, enrolment.studentId)).toBe(before - part);
    pay(enrolment.id, enrolment.studentId, balance.debt);
    expect(studentDebt(test.sandbox.db, schoolId, enrolment.studentId)).toBe(before - balance.debt);
  });
});

describe("removing a student from the school", () => {
  it("is refused while the student owes, with the amount, and allowed once the debt is paid", async () => {
    const { enrolment } = indebtedStudent(1);
    const body = { studentId: enrolment.studentId, ...unitOf(enrolment) };
    const refused = await test.call("/classroom/can-fire-student", body, { token, locale: "fr" });
    expect(refused.reply.payload?.allowed).toBe(false);
    expect(refused.reply.payload?.message).toMatch(/doit encore .* DA/);
    const fired = await test.call("/classroom/fire-student", body, { token });
    expect(fired.reply.status).toBe("error");
    expect(
      test.sandbox.db.select().from(people).where(eq(people.id, enrolment.studentId)).get()?.leftAt,
    ).toBeNull();

    for (const balance of enrolmentBalances(test.sandbox.db, schoolId, [enrolment.studentId])) {
      pay(balance.enrolmentId, enrolment.studentId, balance.debt);
    }
    const allowed = await test.call("/classroom/can-fire-student", body, { token });
    expect(allowed.reply.payload).toEqual({ allowed: true });
    const removed = await test.call("/classroom/fire-student", body, { token });
    expect(removed.reply).toMatchObject({ status: "success", payload: { removedId: enrolment.studentId } });
    const student = test.sandbox.db.select().from(people).where(eq(people.id, enrolment.studentId)).get();
    expect(student?.leftAt).not.toBeNull();
    expect(
      test.sandbox.db.select().from(enrolments).where(eq(enrolments.studentId, enrolment.studentId)).all(),
    ).toEqual([]);
    expect((await test.call("/classroom/can-fire-student", body, { token })).reply.payload?.allowed).toBe(
      false,
    );
  });

  it("names the unit the student is in: their group or one of its subjects, not another one", async () => {
    const owingNothing = enrolmentBalances(test.sandbox.db, schoolId).find(
      (row) => row.groupId !== null && row.debt === 0,
    );
    const studentId = test.sandbox.db
      .select({ studentId: enrolments.studentId })
      .from(enrolments)
      .where(eq(enrolments.id, owingNothing?.enrolmentId ?? ""))
      .get()?.studentId;
    const groupId = owingNothing?.groupId ?? "";
    const subject = test.sandbox.db.select().from(classrooms).where(eq(classrooms.groupId, groupId)).get();
    const otherSubject = test.sandbox.db
      .select()
      .from(classrooms)
      .where(eq(classrooms.schoolId, schoolId))
      .all()
      .find((row) => row.groupId !== groupId);
    const cases = [
      [{ groupId }, true],
      [{ classroomId: subject?.id ?? "" }, true],
      [{ groupId: otherSubject?.groupId ?? "" }, false],
      [{ classroomId: otherSubject?.id ?? "" }, false],
    ] as const;
    for (const [unit, allowed] of cases) {
      const check = await test.call(
        "/classroom/can-fire-student",
        { studentId: studentId ?? "", ...unit },
        { token },
      );
      expect(check.reply.payload?.allowed, JSON.stringify(unit)).toBe(allowed);
      if (!allowed) expect(check.reply.payload?.message).toContain("not enrolled");
    }
  });
});

describe("removing a teacher", () => {
  it("is refused while the teacher has classes, naming them, and goes through once they are handed over", async () => {
    const taught = test.sandbox.db
      .select()
      .from(classrooms)
      .where(and(eq(classrooms.schoolId, schoolId), isNotNull(classrooms.teacherId)))
      .get();
    const teacherId = taught?.teacherId ?? "";
    for (const path of ["/classroom/can-fire-teacher"] as const) {
      const check = await test.call(path, { teacherId }, { token });
      expect(check.reply.payload?.allowed).toBe(false);
      expect(check.reply.payload?.message).toContain(taught?.title);
    }
    const deletion = await test.call(
      "/classroom/can-delete-school-user",
      { targetType: "teacher", targetUserId: teacherId },
      { token },
    );
    expect(deletion.reply.payload?.allowed).toBe(false);
    expect((await test.call("/classroom/fire-teacher", { teacherId }, { token })).reply.status).toBe("error");

    const colleague = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolId), eq(people.kind, "teacher"), isNull(people.leftAt)))
      .all()
      .find((row) => row.id !== teacherId);
    test.sandbox.db
      .update(classrooms)
      .set({ teacherId: colleague?.id })
      .where(eq(classrooms.teacherId, teacherId))
      .run();
    expect((await test.call("/classroom/can-fire-teacher", { teacherId }, { token })).reply.payload).toEqual({
      allowed: true,
    });
    const fired = await test.call("/classroom/fire-teacher", { teacherId }, { token });
    expect(fired.reply).toMatchObject({ status: "success", payload: { removedId: teacherId } });
    expect(
      test.sandbox.db.select().from(people).where(eq(people.id, teacherId)).get()?.leftAt,
    ).not.toBeNull();
  });
});

describe("deleting a person", () => {
  it("removes a parent with their links, and a staff member named by targetStaffId", async () => {
    const link = test.sandbox.db.select().from(parentLinks).where(eq(parentLinks.schoolId, schoolId)).get();
    const parentId = link?.parentId ?? "";
    const body = { targetType: "parent", targetUserId: parentId } as const;
    expect(
      (await test.call("/classroom/can-delete-school-user", body, { token })).reply.payload?.allowed,
    ).toBe(true);
    expect((await test.call("/classroom/delete-school-user", body, { token })).reply).toMatchObject({
      status: "success",
      payload: { removedId: parentId },
    });
    expect(test.sandbox.db.select().from(people).where(eq(people.id, parentId)).get()).toBeUndefined();
    expect(
      test.sandbox.db.select().from(parentLinks).where(eq(parentLinks.parentId, parentId)).all(),
    ).toEqual([]);

    const staff = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolId), eq(people.kind, "staff")))
      .get();
    const staffBody = { targetType: "staff", targetStaffId: staff?.id ?? "" } as const;
    expect((await test.call("/classroom/delete-school-user", staffBody, { token })).reply.status).toBe(
      "success",
    );
    expect(
      test.sandbox.db
        .select()
        .from(people)
        .where(eq(people.id, staff?.id ?? ""))
        .get(),
    ).toBeUndefined();
    // The salary receipts stay in the books with the name they were made out to.
    const paid = test.sandbox.db
      .select()
      .from(receipts)
      .where(eq(receipts.receiverName, `${staff?.name} ${staff?.last}`))
      .all();
    expect(paid.length).toBeGreaterThan(0);
  });

  it("refuses a student who owes money, and a school account", async () => {
    const { enrolment } = indebtedStudent();
    const body = { targetType: "student", targetUserId: enrolment.studentId } as const;
    expect(
      (await test.call("/classroom/can-delete-school-user", body, { token })).reply.payload?.allowed,
    ).toBe(false);
    expect((await test.call("/classroom/delete-school-user", body, { token })).reply.status).toBe("error");
    expect(
      test.sandbox.db.select().from(people).where(eq(people.id, enrolment.studentId)).get(),
    ).toBeDefined();
    const school = await test.call(
      "/classroom/can-delete-school-user",
      { targetType: "school", targetUserId: schoolId },
      { token },
    );
    expect(school.reply.payload?.allowed).toBe(false);
  });
});

describe("another school", () => {
  it("can neither check nor remove this school's people", async () => {
    const staff = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolId), eq(people.kind, "staff")))
      .all()
      .at(-1);
    const parent = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolId), eq(people.kind, "parent")))
      .get();
    const teacher = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolId), eq(people.kind, "teacher"), isNull(people.leftAt)))
      .get();
    const enrolment = test.sandbox.db
      .select()
      .from(enrolments)
      .where(eq(enrolments.schoolId, schoolId))
      .get();
    const attempts = [
      ["/classroom/delete-school-user", { targetType: "staff", targetStaffId: staff?.id ?? "" }],
      ["/classroom/delete-school-user", { targetType: "parent", targetUserId: parent?.id ?? "" }],
      ["/classroom/fire-teacher", { teacherId: teacher?.id ?? "" }],
      [
        "/classroom/fire-student",
        {
          studentId: enrolment?.studentId ?? "",
          ...unitOf(enrolment ?? { groupId: null, classroomId: null }),
        },
      ],
    ] as const;
    for (const [path, body] of attempts) {
      // biome-ignore lint/suspicious/noExplicitAny: the table mixes the bodies of four operations
      const { reply } = await test.call(path, body as any, { token: otherToken });
      expect(reply, path).toMatchObject({
        status: "error",
        message: "This person is not part of your school.",
      });
    }
    const check = await test.call(
      "/classroom/can-delete-school-user",
      { targetType: "parent", targetUserId: parent?.id ?? "" },
      { token: otherToken },
    );
    expect(check.reply.payload?.allowed).toBe(false);
    for (const id of [staff?.id, parent?.id, teacher?.id, enrolment?.studentId]) {
      const row = test.sandbox.db
        .select()
        .from(people)
        .where(eq(people.id, id ?? ""))
        .get();
      expect(row?.leftAt).toBeNull();
    }
  });
});
