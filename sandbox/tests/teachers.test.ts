import { and, eq, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { newId } from "../src/accounts/secret";
import {
  calendarEvents,
  classrooms,
  enrolments,
  people,
  receipts,
  scheduleSessions,
} from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

// Monday 16 March 2026 at noon; the salary period is the first half of March.
const at = (day: number, hours = 0, minutes = 0) => new Date(2026, 2, day, hours, minutes).getTime();
const period = { startDate: at(1), endDate: at(15, 23, 59) + 59_999 };

let test: TestSandbox;
let token: string;
let otherToken: string;
let schoolId: string;
/** A teacher of the demo school with one class of our own making, so every figure is known. */
const teacherId = newId();
const studentId = newId();

beforeAll(async () => {
  test = await startTestSandbox({ startAt: at(16, 12) });
  token = await test.signIn(0);
  otherToken = await test.signIn(1);
  schoolId = test.schoolId(0);
  const db = test.sandbox.db;
  const person = (id: string, kind: "teacher" | "student", name: string) => ({
    id,
    schoolId,
    kind,
    name,
    last: "Fixture",
    username: `${name.toLowerCase()}.fixture`,
    cardKey: `KEY-${name}`,
    createdAt: at(1) - 90 * 86_400_000,
  });
  db.insert(people)
    .values([person(teacherId, "teacher", "Karima"), person(studentId, "student", "Ilyes")])
    .run();
  const classroomId = newId();
  db.insert(classrooms)
    .values({
      id: classroomId,
      schoolId,
      title: "Physique - soutien",
      majors: [],
      teacherId,
      color: "#5652a2",
      createdAt: at(1) - 30 * 86_400_000,
    })
    .run();
  // Sundays 08:00-10:00 (1, 8 and 15 March) and Tuesdays 14:00-15:30 (3 and 10 March).
  for (const [day, startTime, endTime] of [
    ["1", "08:00", "10:00"],
    ["3", "14:00", "15:30"],
  ] as const) {
    db.insert(scheduleSessions)
      .values({ id: newId(), schoolId, classroomId, day, startTime, endTime, isOnline: false, link: "" })
      .run();
  }
  // The 8 March session was cancelled.
  db.insert(calendarEvents)
    .values({
      id: newId(),
      schoolId,
      type: "session",
      date: at(8, 8),
      endTime: at(8, 10),
      status: "canceled",
      isDayBased: false,
      isOnline: false,
      classroomId,
      createdAt: at(7),
    })
    .run();
  const enrolmentId = newId();
  db.insert(enrolments)
    .values({
      id: enrolmentId,
      schoolId,
      studentId,
      classroomId,
      totalPrice: 12_000,
      itemsNumber: 3,
      selectedFees: [],
      startDate: at(1),
      createdAt: at(1),
    })
    .run();
  const paid = (value: number, date: number, status: "success" | "failed") => ({
    id: newId(),
    schoolId,
    type: "broker" as const,
    value,
    date,
    status,
    gateway: "cash",
    senderId: studentId,
    senderName: "Ilyes Fixture",
    receiverName: "École",
    enrolmentId,
    createdAt: date,
  });
  // Only the successful payment inside the period counts.
  db.insert(receipts)
    .values([
      paid(4000, at(2, 10), "success"),
      paid(4000, at(4, 10), "failed"),
      paid(4000, at(16, 9), "success"),
    ])
    .run();
});
afterAll(() => test.close());

async function arrange(
  salaryType: "fixed" | "share" | "bySession" | "byHour" | null,
  salaryAmount: number | null,
) {
  const { reply } = await test.call(
    "/classroom/update-teacher-relation",
    { teacherId, relationData: { salaryType, salaryAmount } },
    { token },
  );
  expect(reply.status).toBe("success");
}

const calculate = (id = teacherId, as = token) =>
  test.call("/common/calculate-teacher-salary", { teacherId: id, ...period }, { token: as });

describe("the salary of a teacher over a period", () => {
  it.each([
    ["fixed", 60_000, { months: 0.48, pricePerMonth: 60_000 }, 0, 28_800],
    ["share", 40, { totalRevenue: 4000, percentage: 40 }, 1, 1600],
    ["bySession", 2000, { totalSessions: 4, pricePerSession: 2000 }, 4, 8000],
    ["byHour", 1000, { totalHours: 7, pricePerHour: 1000 }, 4, 7000],
  ] as const)("%s at %d", async (salaryType, price, stats, proofs, amount) => {
    await arrange(salaryType, price);
    const { reply } = await calculate();
    expect(reply).toMatchObject({
      status: "success",
      payload: { amount, debt: 0, paidBefore: false, stats },
    });
    expect(reply.payload?.proofs).toHaveLength(proofs);
  });

  it("itemises a share by class and receipt, and the sessions with their hours", async () => {
    await arrange("share", 40);
    expect((await calculate()).reply.payload?.proofs).toEqual([
      expect.objectContaining({
        classroomName: "Physique - soutien",
        classroomRevenue: 4000,
        teacherShare: 1600,
        receipts: [
          expect.objectContaining({
            value: 4000,
            date: at(2, 10),
            sender: { name: "Ilyes", last: "Fixture" },
          }),
        ],
      }),
    ]);
    await arrange("byHour", 1000);
    const hours = (await calculate()).reply.payload?.proofs ?? [];
    expect(
      hours.map((proof) => ("durationHours" in proof ? [proof.date, proof.durationHours] : null)),
    ).toEqual([
      [at(1, 8), 2],
      [at(3, 14), 1.5],
      [at(10, 14), 1.5],
      [at(15, 8), 2],
    ]);
  });

  it("carries the balance of the last payment, and knows the period was paid", async () => {
    await arrange("bySession", 2000);
    // Paying 6000 of 8000 leaves the school owing 2000.
    const paid = await test.call(
      "/payment/create-payment-out",
      {
        paymentOutData: {
          title: "Salary - Karima Fixture",
          category: "salary",
          amount: 6000,
          date: at(15, 18),
          isUser: true,
          receiverId: teacherId,
          receiverType: "teacher",
          newDebt: 2000,
        },
      },
      { token },
    );
    expect(paid.reply.status).toBe("success");
    expect((await calculate()).reply.payload).toMatchObject({ amount: 8000, debt: 2000, paidBefore: true });
    const listed = await test.call(
      "/classroom/get-teachers",
      { pagination: { cursor: null, numItems: 5 }, filters: { keyword: "Karima Fixture" } },
      { token },
    );
    expect(listed.reply.payload?.teachers).toMatchObject([
      { _id: teacherId, paymentStatus: "debt", debt: 2000 },
    ]);
    const history = await test.call(
      "/classroom/get-teacher-receipts",
      { teacherId, pagination: { cursor: null, numItems: 20 } },
      { token },
    );
    expect(history.reply.payload?.stats).toEqual({
      totalAmount: 6000,
      totalFromTeacherToSchool: 0,
      totalFromSchoolToTeacher: 6000,
    });
  });

  it("is refused without an arrangement, and for another school's teacher", async () => {
    await arrange(null, null);
    expect((await calculate()).reply.status).toBe("error");
    expect((await calculate(teacherId, otherToken)).reply.status).toBe("error");
    await arrange("fixed", 60_000);
  });
});

describe("payments out", () => {
  const payment = (data: Record<string, unknown>, as = token) =>
    test.call(
      "/payment/create-payment-out",
      // Some bodies are wrong on purpose.
      { paymentOutData: { title: "Fournitures", category: "supplier", date: at(16, 9), ...data } } as never,
      { token: as },
    );

  it("records money out to an outsider by name, without touching anyone's balance", async () => {
    const { reply } = await payment({ amount: 1250.5, receiver: "Papeterie El Nour", note: "  " });
    expect(reply.status).toBe("success");
    const receipt = test.sandbox.db
      .select()
      .from(receipts)
      .where(eq(receipts.id, reply.payload?.receiptId ?? ""))
      .get();
    expect(receipt).toMatchObject({
      type: "payout",
      value: 1250.5,
      receiverId: null,
      receiverName: "Papeterie El Nour",
      note: null,
    });
  });

  it.each([
    ["no amount", { amount: 0, receiver: "X" }],
    ["a negative amount", { amount: -5, receiver: "X" }],
    ["an amount that is not a number", { amount: "12", receiver: "X" }],
    ["no receiver", { amount: 10 }],
    ["a blank receiver", { amount: 10, receiver: "  " }],
    ["a registered receiver without id", { amount: 10, isUser: true, receiverType: "teacher" }],
  ])("refuses %s", async (_case, data) => {
    expect((await payment(data)).reply.status).toBe("error");
  });

  it("pays only the school's own people, and a new debt only moves a teacher's salary", async () => {
    const toTeacher = {
      amount: 10,
      isUser: true,
      receiverId: teacherId,
      receiverType: "teacher",
      newDebt: 999,
    };
    expect((await payment(toTeacher, otherToken)).reply.status).toBe("error");
    expect((await payment({ ...toTeacher, category: "refund" })).reply.status).toBe("success");
    const teacher = test.sandbox.db.select().from(people).where(eq(people.id, teacherId)).get();
    expect(teacher?.salaryDebt).toBe(2000);
  });
});

describe("the teachers list", () => {
  const everyTeacher = async (filters: Record<string, unknown>) => {
    const { reply } = await test.call(
      "/classroom/get-teachers",
      { pagination: { cursor: null, numItems: 200 }, filters },
      { token },
    );
    return reply.payload?.teachers ?? [];
  };

  it("counts what it lists, and filters by standing and arrangement", async () => {
    const { reply } = await test.call("/classroom/get-teachers", { statsOnly: true }, { token });
    const figures = Object.fromEntries((reply.payload?.stats ?? []).map((item) => [item.title, item.value]));
    const all = await everyTeacher({ keyword: "" });
    expect(figures.total_teachers).toBe(all.length);
    const unconfigured = await everyTeacher({ paymentStatus: ["unconfigured"] });
    expect(unconfigured.length).toBe(figures.unconfigured_teachers);
    expect(unconfigured.length).toBeGreaterThan(0);
    expect(unconfigured.every((row) => row.salaryType === null)).toBe(true);
    const timed = await everyTeacher({ salaryType: ["by_session"] });
    expect(new Set(timed.map((row) => row.salaryType))).toEqual(new Set(["bySession", "byHour"]));
  });

  it("offers former teachers to take on again, who then come back with their record", async () => {
    const { reply } = await test.call("/classroom/search-teachers", { keyword: "" }, { token });
    const former = reply.payload?.teachers?.[0];
    expect(former).toBeDefined();
    const added = await test.call(
      "/classroom/add-school-teacher",
      { teachers: [former?._id ?? ""] },
      { token },
    );
    expect(added.reply.status).toBe("success");
    const back = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.id, former?._id ?? ""), isNull(people.leftAt)))
      .get();
    expect(back?.kind).toBe("teacher");
    expect(
      (await test.call("/classroom/add-school-teacher", { teachers: [former?._id ?? ""] }, { token })).reply
        .status,
    ).toBe("error");
  });

  it("keeps a share at 100 % at most", async () => {
    const { reply } = await test.call(
      "/classroom/update-teacher-relation",
      { teacherId, relationData: { salaryType: "share", salaryAmount: 150 } },
      { token },
    );
    expect(reply.status).toBe("error");
  });

  it("finds the people to pay from two characters, or one by id", async () => {
    const byName = await test.call("/payment/search-payment-out-user", { keyword: "Karima Fix" }, { token });
    expect(byName.reply.payload).toMatchObject([{ _id: teacherId, userType: "teacher" }]);
    expect(
      (await test.call("/payment/search-payment-out-user", { keyword: " K " }, { token })).reply.status,
    ).toBe("error");
    const byId = await test.call(
      "/payment/search-payment-out-user",
      { userId: teacherId },
      { token: otherToken },
    );
    expect(byId.reply.payload).toEqual([]);
  });
});
