import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { newId } from "../src/accounts/secret";
import { percentChange, schoolYearStart } from "../src/api/dashboard";
import { enrolmentBalances } from "../src/database/debts";
import { receipts } from "../src/database/schema";
import { send, startTestSandbox, type TestSandbox } from "./harness";

const day = 86_400_000;
let test: TestSandbox;
const tokens: string[] = [];
beforeAll(async () => {
  test = await startTestSandbox();
  for (const index of [0, 1]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

async function stats(index: number) {
  const { reply } = await test.call("/common/get-stats", {}, { token: tokens[index] as string });
  expect(reply.status).toBe("success");
  return reply.payload?.stats ?? [];
}

function figure(items: Awaited<ReturnType<typeof stats>>, title: string) {
  const item = items.find((candidate) => candidate.title === title);
  if (item === undefined) throw new Error(`no ${title}`);
  return item;
}

function takePayment(schoolIndex: number, value: number, daysAgo: number) {
  const enrolment = enrolmentBalances(test.sandbox.db, test.schoolId(schoolIndex))[0];
  if (enrolment === undefined) throw new Error("the school has no enrolment");
  const date = Date.now() - daysAgo * day;
  test.sandbox.db
    .insert(receipts)
    .values({
      id: newId(),
      schoolId: test.schoolId(schoolIndex),
      type: "broker",
      value,
      date,
      status: "success",
      gateway: "cash",
      senderName: "Test",
      receiverName: "Test",
      enrolmentId: enrolment.enrolmentId,
      createdAt: date,
    })
    .run();
}

describe("statistics", () => {
  it("are the six figures of the dashboard, in its order, with the units it shows", async () => {
    const items = await stats(0);
    expect(items.map((item) => item.title)).toEqual([
      "enrolled_students",
      "total_classes",
      "sesssions",
      "absences",
      "revenue",
      "outstanding_payments",
    ]);
    expect(figure(items, "revenue").valueType).toBe("currency");
    expect(figure(items, "outstanding_payments").valueType).toBe("currency");
    // The demo school has students, classes held every week and families that owe money.
    for (const title of ["enrolled_students", "total_classes", "sesssions", "outstanding_payments"]) {
      expect(Number(figure(items, title).value)).toBeGreaterThan(0);
    }
    const debts = enrolmentBalances(test.sandbox.db, test.schoolId(0)).reduce(
      (sum, row) => sum + row.debt,
      0,
    );
    expect(figure(items, "outstanding_payments").value).toBeCloseTo(debts, 2);
  });

  it("take a payment into the year's revenue, into the last 30 days' only when recent, and only for its school", async () => {
    const revenue = async (index: number) => {
      const item = figure(await stats(index), "revenue");
      return { year: Number(item.value), recent: item.subValue ?? Number.NaN, type: item.subValueType };
    };
    const before = await revenue(0);
    const other = await revenue(1);
    takePayment(0, 12_345, 1);
    const recent = await revenue(0);
    expect(recent.year).toBeCloseTo(before.year + 12_345, 2);
    expect(recent.recent).toBeCloseTo(before.recent + 12_345, 2);
    expect(recent.type).toBe("currency");
    expect(await revenue(1)).toEqual(other);

    takePayment(0, 50_000, 40);
    const older = await revenue(0);
    expect(older.year).toBeCloseTo(recent.year + 50_000, 2);
    expect(older.recent).toBeCloseTo(recent.recent, 2);
  });

  it.each([
    ["2026-12-30T10:00:00", "2026-09-01T00:00:00"],
    ["2027-03-15T10:00:00", "2026-09-01T00:00:00"],
    ["2027-08-01T00:00:00", "2027-09-01T00:00:00"],
    ["2027-07-31T23:59:00", "2026-09-01T00:00:00"],
  ])("the school year of %s began on %s", (now, start) => {
    expect(schoolYearStart(new Date(now).getTime())).toBe(new Date(start).getTime());
  });

  it.each([
    [0, 0, 0],
    [0, 5, 100],
    [200, 150, -25],
    [3, 4, 33],
  ])("change from %d to %d is %d %%", (before, now, change) => {
    expect(percentChange(before, now)).toBe(change);
  });
});

describe("ads", () => {
  it("are the platform's own notices, whose pictures and addresses the sandbox serves itself", async () => {
    const { reply } = await test.call("/common/get-ads", {}, { token: tokens[0] as string });
    const ads = reply.payload?.ads ?? [];
    expect(ads).toHaveLength(4);
    const storage = new URL(test.sandbox.origins.storage).host;
    for (const ad of ads) {
      expect(ad.title).not.toBe("");
      expect(new URL(ad.illustration).host).toBe(storage);
      expect(new URL(ad.action ?? "").protocol).toBe("https:");
      const picture = await send(ad.illustration);
      expect(picture.status).toBe(200);
      expect(picture.headers["content-type"]).toContain("image/svg+xml");
      expect(picture.text()).toContain("<svg");
    }
  });

  it("are refused without a signed-in school", async () => {
    const { status } = await test.call("/common/get-ads", {});
    expect(status).toBe(401);
  });
});
