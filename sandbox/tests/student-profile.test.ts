import type { BodyOf, OperationPath } from "@kelto/contract";
import { and, eq, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { attendances, parentLinks, people, receipts, userDocuments } from "../src/database/schema";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
const tokens: string[] = [];
beforeAll(async () => {
  test = await startTestSandbox();
  // The private school (grouped), the support school (flat).
  for (const index of [0, 1]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

function students(index: number) {
  return test.sandbox.db
    .select()
    .from(people)
    .where(and(eq(people.schoolId, test.schoolId(index)), eq(people.kind, "student"), isNull(people.leftAt)))
    .all();
}

/** A student of the school with at least `count` rows in the given table, by their id column. */
function studentWith(index: number, count: (id: string) => number, least: number) {
  const found = students(index).find((student) => count(student.id) >= least);
  if (found === undefined) throw new Error("the seed has no such student");
  return found;
}

async function call<Path extends OperationPath>(index: number, path: Path, body: BodyOf<Path>) {
  return (await test.call(path, body, { token: tokens[index] as string })).reply;
}

describe("student profile reads", () => {
  it("answers a grouped school's group and a flat school's classes", async () => {
    const grouped = await call(0, "/common/get-academic-info", { targetUserId: students(0)[0]?.id ?? "" });
    expect(grouped.payload).toMatchObject({
      type: "private",
      group: { semestersNumber: expect.any(Number) },
    });
    const flat = await call(1, "/common/get-academic-info", { targetUserId: students(1)[0]?.id ?? "" });
    expect(flat.payload?.type).toBe("non-private");
    expect(flat.payload?.classrooms?.length).toBeGreaterThan(0);
  });

  it("refuses every read about another school's student", async () => {
    const foreign = students(1)[0]?.id ?? "";
    const pagination = { numItems: 10, cursor: null };
    for (const reply of [
      await call(0, "/common/get-academic-info", { targetUserId: foreign }),
      await call(0, "/common/get-student-absences", { targetUserId: foreign, pagination }),
      await call(0, "/common/get-student-receipts", { targetUserId: foreign, pagination }),
      await call(0, "/common/get-student-profile-marks", { targetUserId: foreign }),
      await call(0, "/common/get-student-parents", { targetUserId: foreign }),
    ]) {
      expect(reply.status).toBe("error");
      expect(reply.payload).toBeUndefined();
    }
  });

  it("pages absences and receipts from the cursor without repeating one", async () => {
    const db = test.sandbox.db;
    const absent = studentWith(
      0,
      (id) =>
        db
          .select()
          .from(attendances)
          .where(and(eq(attendances.studentId, id), eq(attendances.isPresent, false)))
          .all().length,
      3,
    );
    const first = await call(0, "/common/get-student-absences", {
      targetUserId: absent.id,
      pagination: { numItems: 2, cursor: null },
    });
    const total = first.payload?.summary.totalAbsences ?? 0;
    const seen = (first.payload?.absences ?? []).map((absence) => absence._id);
    let cursor = first.payload?.cursor ?? null;
    while (cursor !== null) {
      const next = await call(0, "/common/get-student-absences", {
        targetUserId: absent.id,
        pagination: { numItems: 2, cursor },
      });
      seen.push(...(next.payload?.absences ?? []).map((absence) => absence._id));
      cursor = next.payload?.isDone ? null : (next.payload?.cursor ?? null);
    }
    expect(new Set(seen).size).toBe(total);
    expect(seen).toHaveLength(total);

    const payer = studentWith(
      0,
      (id) => db.select().from(receipts).where(eq(receipts.senderId, id)).all().length,
      2,
    );
    const paid = await call(0, "/common/get-student-receipts", {
      targetUserId: payer.id,
      pagination: { numItems: 1, cursor: null },
    });
    const successful = db
      .select()
      .from(receipts)
      .where(and(eq(receipts.senderId, payer.id), eq(receipts.status, "success")))
      .all()
      .reduce((sum, receipt) => sum + receipt.value, 0);
    expect(paid.payload?.stats.totalFromStudentToSchool).toBeCloseTo(successful, 2);
    expect(paid.payload?.receipts).toHaveLength(1);
    const rest = await call(0, "/common/get-student-receipts", {
      targetUserId: payer.id,
      pagination: { numItems: 20, cursor: paid.payload?.cursor ?? null },
    });
    expect(rest.payload?.receipts.map((receipt) => receipt._id)).not.toContain(
      paid.payload?.receipts[0]?._id,
    );
  });

  it("answers one semester's marks when asked for one", async () => {
    const student = students(0)[0]?.id ?? "";
    const all = await call(0, "/common/get-student-profile-marks", { targetUserId: student });
    const one = await call(0, "/common/get-student-profile-marks", { targetUserId: student, semester: 2 });
    expect(all.payload?.semesters?.length).toBeGreaterThan(1);
    expect(one.payload?.semesters?.map((semester) => semester.semester)).toEqual([2]);
  });
});

describe("parental links", () => {
  it("links a found parent with a relation, changes it on a second link and unlinks", async () => {
    const db = test.sandbox.db;
    const student = studentWith(
      0,
      (id) => 1 - db.select().from(parentLinks).where(eq(parentLinks.studentId, id)).all().length,
      1,
    );
    const parent = db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, test.schoolId(0)), eq(people.kind, "parent")))
      .get();
    const search = await call(0, "/common/search-parents", { keyword: parent?.username.slice(0, 4) ?? "" });
    expect(search.payload?.parents.map((found) => found._id)).toContain(parent?.id);

    const link = (parentalRelation: "mother" | "guardian") =>
      call(0, "/common/add-parent-students", {
        parentId: parent?.id ?? "",
        students: [student.id],
        relationData: { parentalRelation },
      });
    expect((await link("mother")).status).toBe("success");
    expect((await link("guardian")).status).toBe("success");
    const linked = await call(0, "/common/get-student-parents", { targetUserId: student.id });
    expect(linked.payload?.parents).toMatchObject([
      { parent: { _id: parent?.id }, relation: { parentalRelation: "guardian" } },
    ]);

    const requestId = linked.payload?.parents[0]?._id ?? "";
    expect((await call(1, "/common/delete-parent-student-relation", { requestId })).status).toBe("error");
    expect((await call(0, "/common/delete-parent-student-relation", { requestId })).status).toBe("success");
    const after = await call(0, "/common/get-student-parents", { targetUserId: student.id });
    expect(after.payload?.parents).toEqual([]);
  });
});

describe("seeded documents", () => {
  it("serve a PDF at the address the documents list gives", async () => {
    const owner =
      test.sandbox.db
        .select()
        .from(userDocuments)
        .where(eq(userDocuments.schoolId, test.schoolId(0)))
        .get()?.ownerId ?? "";
    const listed = await call(0, "/common/get-user-documents", { targetUserId: owner });
    const file = listed.payload?.documents[0]?.attachments[0];
    const served = await send(file?.url ?? "");
    expect(served.status).toBe(200);
    expect(served.bytes.subarray(0, 5).toString()).toBe("%PDF-");
    expect(served.bytes.length).toBe(file?.size);
  });
});
