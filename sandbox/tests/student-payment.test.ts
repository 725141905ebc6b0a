import type { BodyOf, PaymentItem } from "@kelto/contract";
import { and, eq, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { enrolmentBalances } from "../src/database/debts";
import { classrooms, enrolments, people, receipts } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

const day = 86_400_000;
// The sandbox's clock stands still at this instant.
const clock = new Date(2026, 11, 14, 11).getTime();
// The demo school (grouped, fees), the support school (flat, payment modes), the preschool (grouped,
// monthly) and the public school (no student payments).
const [demo, support, preschool, publicSchool] = [0, 1, 4, 5];

let test: TestSandbox;
const tokens: Record<number, string> = {};
beforeAll(async () => {
  test = await startTestSandbox({ startAt: clock });
  for (const index of [demo, support, preschool, publicSchool]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

type Form = BodyOf<"/payment/create-payment">;
const form = (fields: Partial<Form> & Pick<Form, "studentId" | "itemType">): Form => ({
  isFreshPayment: false,
  itemId: "",
  selectedFees: [],
  amount: 0,
  offerId: null,
  startDate: null,
  itemsNumber: 0,
  itemPrice: 0,
  ...fields,
});

const pay = (school: number, body: Form) =>
  test.call("/payment/create-payment", body, { token: tokens[school] ?? "" });

async function itemFor(school: number, studentId: string, unitId: string): Promise<PaymentItem> {
  const { reply } = await test.call(
    "/payment/search-classrooms",
    { studentId, classroomId: unitId },
    { token: tokens[school] ?? "" },
  );
  const item = reply.payload?.items[0];
  if (item === undefined) throw new Error(`no unit ${unitId}`);
  return item;
}

function balances(school: number) {
  return enrolmentBalances(test.sandbox.db, test.schoolId(school));
}

function enrolmentOf(id: string) {
  return test.sandbox.db.select().from(enrolments).where(eq(enrolments.id, id)).get();
}

function receiptCount(school: number) {
  return test.sandbox.db
    .select()
    .from(receipts)
    .where(eq(receipts.schoolId, test.schoolId(school)))
    .all().length;
}

/** A flat school's enrolment in a class of the given mode whose student still owes money. */
function owingIn(school: number, mode: "monthly" | "sessional" | "hourly") {
  const owing = balances(school).find((row) => {
    if (row.debt <= 0 || row.paid <= 0 || row.classroomId === null) return false;
    const unit = test.sandbox.db.select().from(classrooms).where(eq(classrooms.id, row.classroomId)).get();
    return unit?.mode === mode;
  });
  if (owing === undefined) throw new Error(`nobody owes in a ${mode} class`);
  // A monthly period still running, so that the class shows where the money stands.
  if (mode === "monthly")
    test.sandbox.db
      .update(enrolments)
      .set({ endDate: clock + 10 * day })
      .where(eq(enrolments.id, owing.enrolmentId))
      .run();
  const enrolment = enrolmentOf(owing.enrolmentId);
  if (enrolment === undefined) throw new Error("no enrolment");
  return { ...owing, studentId: enrolment.studentId, unitId: owing.classroomId as string, enrolment };
}

describe("what the wizard reads", () => {
  it("shows a class from the student's side: what they took on, paid and still have", async () => {
    const owing = owingIn(support, "monthly");
    const item = await itemFor(support, owing.studentId, owing.unitId);
    expect(item.relation).toMatchObject({ totalPrice: owing.totalPrice, amount: owing.paid });
    expect(item.paymentStatus?.status).toBe("debt");
    expect(item.mode).toBe("monthly");
    // The standard offer comes first among the offers; the seeded three-month pack follows it.
    expect(item.packs?.[0]).toEqual({ period: item.perDuration, price: item.price });
    expect(item.packs?.length).toBeGreaterThan(1);

    // Once the period has run out the coverage has lapsed, whatever was paid.
    test.sandbox.db
      .update(enrolments)
      .set({ endDate: clock - day })
      .where(eq(enrolments.id, owing.enrolmentId))
      .run();
    expect((await itemFor(support, owing.studentId, owing.unitId)).paymentStatus).toEqual({
      status: "unpaid",
      remaining: 0,
    });
  });

  it("lists only the student's own classes when asked, and finds students and packs", async () => {
    const owing = owingIn(support, "monthly");
    const { reply } = await test.call(
      "/payment/search-classrooms",
      {
        keyword: "",
        studentId: owing.studentId,
        enrolledOnly: true,
        pagination: { numItems: 50, cursor: null },
      },
      { token: tokens[support] ?? "" },
    );
    const enrolled = balances(support).filter(
      (row) => enrolmentOf(row.enrolmentId)?.studentId === owing.studentId,
    );
    expect(reply.payload?.items.map((item) => item._id).sort()).toEqual(
      enrolled.map((row) => row.classroomId).sort(),
    );

    const student = test.sandbox.db.select().from(people).where(eq(people.id, owing.studentId)).get();
    const found = await test.call(
      "/payment/search-student-payment",
      { keyword: `${student?.name} ${student?.last}`, pagination: { numItems: 15, cursor: null } },
      { token: tokens[support] ?? "" },
    );
    expect(found.reply.payload?.students.find((row) => row._id === owing.studentId)).toMatchObject({
      isConnected: true,
      paymentStatus: { offer: "free" },
    });

    const packs = await test.call(
      "/payment/get-packs",
      { isActive: true, isFamily: false },
      { token: tokens[support] ?? "" },
    );
    expect(packs.reply.payload?.packs.some((pack) => pack.isPrivate)).toBe(true);
    expect(packs.reply.payload?.packs.some((pack) => !pack.isPrivate)).toBe(true);
  });

  it("keeps each school's students and classes to itself", async () => {
    const owing = owingIn(support, "monthly");
    const { reply } = await test.call(
      "/payment/search-student-payment",
      { studentId: owing.studentId },
      { token: tokens[demo] ?? "" },
    );
    expect(reply.payload?.students).toEqual([]);
    const refused = await pay(demo, form({ studentId: owing.studentId, itemType: "group", amount: 100 }));
    expect(refused.reply.status).toBe("error");
  });
});

describe("a payment by payment mode", () => {
  it("pays a debt without buying anything, and the class then shows paid", async () => {
    const owing = owingIn(support, "monthly");
    const before = receiptCount(support);
    const tooMuch = await pay(
      support,
      form({
        studentId: owing.studentId,
        itemId: owing.unitId,
        itemType: "classroom",
        amount: owing.debt + 1,
      }),
    );
    expect(tooMuch.reply).toMatchObject({
      status: "error",
      message: "The amount is more than what is owed.",
    });
    expect(receiptCount(support)).toBe(before);

    const { reply } = await pay(
      support,
      form({ studentId: owing.studentId, itemId: owing.unitId, itemType: "classroom", amount: owing.debt }),
    );
    expect(reply.status).toBe("success");
    expect(reply.payload?.receiptsDetails).toEqual([
      expect.objectContaining({ type: "broker", value: owing.debt, status: "success", duration: null }),
    ]);
    expect(enrolmentOf(owing.enrolmentId)).toMatchObject({
      totalPrice: owing.totalPrice,
      itemsNumber: owing.enrolment.itemsNumber,
      endDate: owing.enrolment.endDate,
    });
    expect(balances(support).find((row) => row.enrolmentId === owing.enrolmentId)?.debt).toBe(0);
    expect((await itemFor(support, owing.studentId, owing.unitId)).paymentStatus?.status).toBe("paid");
  });

  it("records a payment sent again under its retry key once, and answers its first receipts", async () => {
    const owing = owingIn(support, "monthly");
    const before = receiptCount(support);
    const part = Math.min(owing.debt, 100);
    const body = form({
      studentId: owing.studentId,
      itemId: owing.unitId,
      itemType: "classroom",
      amount: part,
      requestId: "retry-of-a-lost-reply",
    });
    const first = await pay(support, body);
    const again = await pay(support, body);
    expect(first.reply.status).toBe("success");
    expect(again.reply).toEqual(first.reply);
    expect(receiptCount(support)).toBe(before + 1);
    expect(balances(support).find((row) => row.enrolmentId === owing.enrolmentId)?.debt).toBe(
      owing.debt - part,
    );

    // Without a key, each payment sent is recorded.
    const { requestId: _key, ...unkeyed } = body;
    await pay(support, unkeyed);
    await pay(support, unkeyed);
    expect(receiptCount(support)).toBe(before + 3);
  });

  it("continues a monthly period from its end, adding what is bought to what is owed", async () => {
    const owing = owingIn(support, "monthly");
    const item = await itemFor(support, owing.studentId, owing.unitId);
    const price = item.price ?? 0;
    const end = owing.enrolment.endDate as number;
    // At most the new period and the old debt together.
    const refused = await pay(
      support,
      form({
        studentId: owing.studentId,
        itemId: owing.unitId,
        itemType: "classroom",
        itemsNumber: 2,
        itemPrice: 2 * price,
        amount: 2 * price + owing.debt + 1,
        startDate: end,
      }),
    );
    expect(refused.reply.status).toBe("error");

    const { reply } = await pay(
      support,
      form({
        studentId: owing.studentId,
        itemId: owing.unitId,
        itemType: "classroom",
        itemsNumber: 2,
        itemPrice: 2 * price,
        amount: price,
        startDate: end,
      }),
    );
    expect(reply.payload?.receiptsDetails[0]).toMatchObject({ value: price, duration: 60 });
    expect(enrolmentOf(owing.enrolmentId)).toMatchObject({
      totalPrice: owing.totalPrice + 2 * price,
      itemsNumber: owing.enrolment.itemsNumber + 2,
      startDate: owing.enrolment.startDate,
      endDate: end + 60 * day,
    });
    expect(balances(support).find((row) => row.enrolmentId === owing.enrolmentId)?.debt).toBe(
      owing.debt + price,
    );
  });

  it("starts a fresh period that leaves the old balance behind", async () => {
    const owing = owingIn(support, "sessional");
    const start = clock;
    const { reply } = await pay(
      support,
      form({
        studentId: owing.studentId,
        itemId: owing.unitId,
        itemType: "classroom",
        isFreshPayment: true,
        itemsNumber: 8,
        itemPrice: 4000,
        amount: 3000,
        startDate: start,
      }),
    );
    expect(reply.status).toBe("success");
    expect(enrolmentOf(owing.enrolmentId)).toMatchObject({ itemsNumber: 8, startDate: start });
    expect(balances(support).find((row) => row.enrolmentId === owing.enrolmentId)?.debt).toBe(1000);
  });

  it("refuses a payment that neither buys nor pays anything", async () => {
    const owing = owingIn(support, "hourly");
    const { reply } = await pay(
      support,
      form({ studentId: owing.studentId, itemId: owing.unitId, itemType: "classroom", itemPrice: 500 }),
    );
    expect(reply).toMatchObject({
      status: "error",
      message: "Please fill in the amount or number of items.",
    });
  });
});

describe("a payment of fees", () => {
  function enrolledInGroup() {
    const row = balances(demo).find((balance) => balance.groupId !== null && balance.debt > 0);
    if (row === undefined) throw new Error("nobody owes in a group");
    return {
      ...row,
      studentId: enrolmentOf(row.enrolmentId)?.studentId as string,
      unitId: row.groupId as string,
    };
  }

  it("takes the chosen fees at their agreed prices and at most what they leave unpaid", async () => {
    const owing = enrolledInGroup();
    const item = await itemFor(demo, owing.studentId, owing.unitId);
    const fees = (item.fee ?? []).filter((fee) => fee.type === "required");
    const chosen = fees.map((fee) => ({
      _id: fee._id,
      title: fee.title,
      type: fee.type,
      price: fee.price ?? 0,
    }));
    const total = chosen.reduce((sum, fee) => sum + fee.price, 0);
    const left = total - owing.paid;
    expect(left).toBeGreaterThan(0);
    const base = {
      studentId: owing.studentId,
      itemId: owing.unitId,
      itemType: "group" as const,
      selectedFees: chosen,
    };

    expect((await pay(demo, form({ ...base, amount: left + 1 }))).reply.status).toBe("error");
    expect((await pay(demo, form({ ...base, selectedFees: [] }))).reply.status).toBe("error");
    const foreign = [{ ...(chosen[0] as (typeof chosen)[number]), _id: "not-a-fee" }];
    expect((await pay(demo, form({ ...base, selectedFees: foreign, amount: 1 }))).reply).toMatchObject({
      status: "error",
      message: "A chosen fee does not belong to this class.",
    });

    const { reply } = await pay(demo, form({ ...base, amount: left }));
    expect(reply.payload?.receiptsDetails[0]).toMatchObject({ type: "broker", value: left });
    expect(enrolmentOf(owing.enrolmentId)?.selectedFees).toEqual(
      chosen.map((fee) => ({ feeId: fee._id, price: fee.price })),
    );
    expect((await itemFor(demo, owing.studentId, owing.unitId)).paymentStatus?.status).toBe("paid");

    // The front desk's next scan of the student's card shows the payment.
    const person = test.sandbox.db.select().from(people).where(eq(people.id, owing.studentId)).get();
    const scan = await test.call(
      "/attendance/scan",
      { raw: `vudivodu://QRScanner?cardKey=${person?.cardKey}` },
      { token: tokens[demo] ?? "" },
    );
    expect(scan.reply.payload?.outcome).toBe("marked");
    expect(scan.reply.payload?.payment).toMatchObject({ status: "paid", debt: 0 });
  });
});

describe("packs and enrolment", () => {
  it("buys a pack alone, which becomes the student's plan; a school buys only the packs it may", async () => {
    const student = test.sandbox.db
      .select()
      .from(people)
      .where(
        and(eq(people.schoolId, test.schoolId(preschool)), eq(people.kind, "student"), isNull(people.leftAt)),
      )
      .get();
    if (student === undefined) throw new Error("no student");
    const base = { studentId: student.id, itemType: "group" as const };
    for (const offerId of ["pack-school-premium-year", "pack-free", "no-such-pack"]) {
      expect((await pay(preschool, form({ ...base, offerId }))).reply.status).toBe("error");
    }
    expect((await pay(preschool, form(base))).reply.status).toBe("error");

    const { reply } = await pay(preschool, form({ ...base, offerId: "pack-premium-term" }));
    expect(reply.payload?.receiptsDetails).toEqual([
      expect.objectContaining({ type: "vendor", subType: "premium", value: 1200, duration: 90 }),
    ]);
    const found = await test.call(
      "/payment/search-student-payment",
      { studentId: student.id },
      { token: tokens[preschool] ?? "" },
    );
    const now = clock;
    expect(found.reply.payload?.students[0]?.paymentStatus).toEqual({
      offer: "premium",
      startDate: now,
      endDate: now + 90 * day,
    });
  });

  it("enrols a student where the school does not charge students, writing no receipt", async () => {
    const schoolId = test.schoolId(publicSchool);
    const student = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolId), eq(people.kind, "student"), isNull(people.leftAt)))
      .get();
    const { reply: list } = await test.call(
      "/payment/search-classrooms",
      { keyword: "", studentId: student?.id, pagination: { numItems: 50, cursor: null } },
      { token: tokens[publicSchool] ?? "" },
    );
    const other = list.payload?.items.find((item) => item.relation === undefined);
    if (student === undefined || other === undefined) throw new Error("nothing to enrol in");
    const before = receiptCount(publicSchool);
    const { reply } = await pay(
      publicSchool,
      form({ studentId: student.id, itemId: other._id, itemType: "group" }),
    );
    expect(reply).toMatchObject({ status: "success", payload: { receiptsDetails: [] } });
    expect(receiptCount(publicSchool)).toBe(before);
    expect((await itemFor(publicSchool, student.id, other._id)).relation).toMatchObject({ totalPrice: 0 });
  });
});
