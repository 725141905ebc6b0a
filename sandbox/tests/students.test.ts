import type { StudentRow } from "@kelto/contract";
import { and, eq, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { studentDebt } from "../src/database/debts";
import { people } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
const tokens: string[] = [];
beforeAll(async () => {
  test = await startTestSandbox();
  // The private school (grouped, priced elements), the support school (flat, payment modes), the
  // public school (no student payments).
  for (const index of [0, 1, 5]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

function presentStudents(index: number) {
  return test.sandbox.db
    .select()
    .from(people)
    .where(and(eq(people.schoolId, test.schoolId(index)), eq(people.kind, "student"), isNull(people.leftAt)))
    .all();
}

async function page(
  index: number,
  cursor: string | null,
  filters?: { keyword?: string; paymentStatus?: ("paid" | "unpaid" | "debt" | "notEnrolled")[] },
  numItems = 50,
) {
  const { reply } = await test.call(
    "/classroom/get-students",
    { pagination: { cursor, numItems }, ...(filters === undefined ? {} : { filters }) },
    { token: tokens[index] as string },
  );
  expect(reply.status).toBe("success");
  return { students: reply.payload?.students ?? [], cursor: reply.payload?.cursor ?? null };
}

/** Every page in turn, as "Next" walks them. */
async function everyPage(index: number, filters?: Parameters<typeof page>[2]) {
  const rows: StudentRow[] = [];
  let cursor: string | null = null;
  do {
    const next = await page(index, cursor, filters);
    rows.push(...next.students);
    cursor = next.cursor;
  } while (cursor !== null);
  return rows;
}

async function stats(index: number) {
  const { reply } = await test.call(
    "/classroom/get-students",
    { statsOnly: true },
    { token: tokens[index] as string },
  );
  const figures: Record<string, number> = {};
  for (const item of reply.payload?.stats ?? []) figures[item.title] = Number(item.value);
  return figures as Record<
    "enrolled_students" | "paid_students" | "unpaid_students" | "debt_students",
    number
  >;
}

describe("the students list", () => {
  it("pages through every present student once, the total first among the statistics", async () => {
    const rows = await everyPage(0);
    const present = presentStudents(0);
    expect(rows.length).toBe(present.length);
    expect(new Set(rows.map((row) => row._id)).size).toBe(rows.length);
    const figures = await stats(0);
    expect(Object.keys(figures)[0]).toBe("enrolled_students");
    expect(figures.enrolled_students).toBe(present.length);
    expect(figures.paid_students + figures.unpaid_students + figures.debt_students).toBeLessThanOrEqual(
      present.length,
    );
    expect(figures.debt_students).toBeGreaterThan(0);
  });

  it("keeps the filters from page to page, and each status agrees with the student's debt", async () => {
    const schoolId = test.schoolId(0);
    const figures = await stats(0);
    for (const status of ["paid", "unpaid", "debt"] as const) {
      const rows = await everyPage(0, { keyword: "", paymentStatus: [status] });
      expect(rows.length).toBe(figures[`${status}_students`]);
      for (const row of rows) {
        expect(row.paymentStatus).toBe(status);
        const debt = studentDebt(test.sandbox.db, schoolId, row._id);
        if (status === "paid") expect(debt).toBe(0);
        else expect(debt).toBeGreaterThan(0);
      }
    }
    const both = await everyPage(0, { paymentStatus: ["unpaid", "debt"] });
    expect(both.length).toBe(figures.unpaid_students + figures.debt_students);
  });

  it("finds a student by full name, username or phone", async () => {
    const [student] = presentStudents(0);
    if (student === undefined) throw new Error("no student");
    for (const keyword of [`${student.name} ${student.last}`, student.username, student.phone ?? ""]) {
      const { students } = await page(0, null, { keyword });
      expect(students.map((row) => row._id)).toContain(student.id);
    }
    const { students, cursor } = await page(0, null, { keyword: "%" });
    expect(students).toEqual([]);
    expect(cursor).toBeNull();
  });

  it("shows a grouped school's group with the deadline, a flat one's classes with the debt", async () => {
    const grouped = await everyPage(0);
    expect(grouped.every((row) => row.group !== undefined && row.debt === undefined)).toBe(true);
    const unpaid = grouped.find((row) => row.paymentStatus === "unpaid");
    expect(Number.isNaN(Date.parse(unpaid?.deadline ?? ""))).toBe(false);

    const flat = await everyPage(1);
    expect(flat.every((row) => row.group === undefined && row.deadline === undefined)).toBe(true);
    expect(flat.some((row) => (row.classrooms?.length ?? 0) > 1)).toBe(true);
    const schoolId = test.schoolId(1);
    for (const row of flat) expect(row.debt).toBe(studentDebt(test.sandbox.db, schoolId, row._id));
  });

  it("counts only the total where students do not pay, and calls everyone free", async () => {
    expect(Object.keys(await stats(5))).toEqual(["enrolled_students"]);
    const rows = await everyPage(5);
    expect(rows.length).toBeGreaterThan(0);
    expect(rows.every((row) => row.paymentStatus === "free")).toBe(true);
  });

  it("refuses a cursor it did not make", async () => {
    const { reply } = await test.call(
      "/classroom/get-students",
      { pagination: { cursor: "not-ours", numItems: 10 } },
      { token: tokens[0] as string },
    );
    expect(reply.status).toBe("error");
  });
});

describe("a new card key", () => {
  it("replaces the student's key, and the list then shows the new one", async () => {
    const [first] = (await page(0, null, undefined, 5)).students;
    if (first === undefined) throw new Error("no student");
    const { reply } = await test.call(
      "/common/generate-card-key",
      { targetUserId: first._id },
      { token: tokens[0] as string },
    );
    const cardKey = reply.payload?.cardKey ?? "";
    expect(cardKey).toMatch(/^[A-Z2-9]{16}$/);
    expect(cardKey).not.toBe(first.cardKey);
    const again = (await page(0, null, { keyword: first.username ?? "" })).students;
    expect(again.find((row) => row._id === first._id)?.cardKey).toBe(cardKey);

    const scan = await test.call(
      "/attendance/scan",
      { raw: `vudivodu://QRScanner?cardKey=${first.cardKey as string}` },
      { token: tokens[0] as string },
    );
    expect(scan.reply.payload?.outcome).toBe("unknown-card");
  });

  it("is refused for a person of another school", async () => {
    const [other] = presentStudents(1);
    const { reply } = await test.call(
      "/common/generate-card-key",
      { targetUserId: other?.id ?? "" },
      { token: tokens[0] as string },
    );
    expect(reply).toMatchObject({ status: "error", message: "This person is not part of your school." });
    const stored = test.sandbox.db
      .select()
      .from(people)
      .where(eq(people.id, other?.id ?? ""))
      .get();
    expect(stored?.cardKey).toBe(other?.cardKey);
  });
});
