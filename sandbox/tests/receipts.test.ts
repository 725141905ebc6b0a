import type { Receipt, ReceiptFilters, ReplyOf } from "@kelto/contract";
import { eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { receipts } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
const tokens: string[] = [];
beforeAll(async () => {
  test = await startTestSandbox();
  for (const index of [0, 1]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

const stored = (index: number) =>
  test.sandbox.db
    .select()
    .from(receipts)
    .where(eq(receipts.schoolId, test.schoolId(index)))
    .all();

async function everyPage(index: number, filters?: ReceiptFilters, keyword = "") {
  const rows: Receipt[] = [];
  let cursor: string | null = null;
  let pages = 0;
  do {
    const { reply }: { reply: ReplyOf<"/payment/get-receipts"> } = await test.call(
      "/payment/get-receipts",
      { pagination: { cursor, numItems: 25 }, keyword, ...(filters === undefined ? {} : { filters }) },
      { token: tokens[index] as string },
    );
    expect(reply.status).toBe("success");
    rows.push(...(reply.payload?.receipts ?? []));
    cursor = reply.payload?.cursor ?? null;
    expect(reply.payload?.isDone).toBe(cursor === null);
    pages++;
  } while (cursor !== null && pages < 100);
  return rows;
}

const dateOf = (receipt: Receipt) => Number(receipt.date);

describe("the payments list", () => {
  it("pages through the school's receipts once each, newest first, with the tiles adding up", async () => {
    const rows = await everyPage(0);
    const own = stored(0);
    expect(rows.length).toBe(own.length);
    expect(new Set(rows.map((row) => row._id)).size).toBe(rows.length);
    const dates = rows.map(dateOf);
    expect(dates).toEqual([...dates].sort((a, b) => b - a));
    // The seed gives the list every kind: money in, packs, money out; pending and refused payments.
    expect(new Set(rows.map((row) => row.type))).toEqual(new Set(["broker", "vendor", "payout"]));
    expect(new Set(rows.map((row) => row.status))).toEqual(new Set(["success", "pending", "failed"]));

    const { reply } = await test.call(
      "/payment/get-receipts",
      { statsOnly: true },
      { token: tokens[0] as string },
    );
    const figures = Object.fromEntries(
      (reply.payload?.stats ?? []).map((item) => [item.title, Number(item.value)]),
    );
    const paidIn = own
      .filter((row) => row.type === "broker" && row.status === "success")
      .reduce((sum, row) => sum + row.value, 0);
    expect(figures).toEqual({
      total_amount: Math.round(paidIn * 100) / 100,
      total_transactions: own.length,
      successful_transactions: own.filter((row) => row.status === "success").length,
      pending_failed_transactions: own.filter((row) => row.status !== "success").length,
    });
  });

  it("narrows by status, type, amount and a date range whose ends are both included", async () => {
    const all = await everyPage(0);
    const pending = await everyPage(0, { status: "pending" });
    expect(pending.length).toBe(all.filter((row) => row.status === "pending").length);
    expect(pending.length).toBeGreaterThan(0);
    const packs = await everyPage(0, { type: "vendor" });
    expect(packs.length).toBeGreaterThan(0);
    expect(packs.every((row) => row.type === "vendor" && row.receiver === "GUMB SARL")).toBe(true);

    const values = all.map((row) => row.value).sort((a, b) => a - b);
    const middle = values[Math.floor(values.length / 2)] as number;
    const fromMiddle = await everyPage(0, { amountRange: { min: middle, max: null } });
    expect(fromMiddle.length).toBe(values.filter((value) => value >= middle).length);
    const upToMiddle = await everyPage(0, { amountRange: { min: 0, max: middle } });
    expect(upToMiddle.length).toBe(values.filter((value) => value <= middle).length);

    const newest = all[0] as Receipt;
    const oneDay = await everyPage(0, { dateRange: { start: dateOf(newest), end: dateOf(newest) } });
    expect(oneDay.map((row) => row._id)).toContain(newest._id);
    const before = await everyPage(0, { dateRange: { start: 0, end: dateOf(newest) - 1 } });
    expect(before.map((row) => row._id)).not.toContain(newest._id);
  });

  it("finds a receipt by its short id and by a party's name", async () => {
    const [first] = await everyPage(0, { type: "broker" });
    const found = await everyPage(0, undefined, `#${first?._id.slice(0, 6).toUpperCase()}`);
    expect(found.map((row) => row._id)).toContain(first?._id);
    const sender = first?.sender;
    const name = typeof sender === "object" && sender !== null ? (sender.last ?? "") : "";
    const byName = await everyPage(0, undefined, name);
    expect(byName.length).toBeGreaterThan(0);
    expect(byName.map((row) => row._id)).toContain(first?._id);
  });

  it("gives one receipt of the school, and none of another school", async () => {
    const [own] = stored(0);
    const [other] = stored(1);
    const mine = await test.call(
      "/payment/get-receipt",
      { receiptId: own?.id as string },
      { token: tokens[0] as string },
    );
    expect(mine.reply.status).toBe("success");
    expect(mine.reply.payload?.receipt).toMatchObject({ _id: own?.id, value: own?.value, date: own?.date });
    const theirs = await test.call(
      "/payment/get-receipt",
      { receiptId: other?.id as string },
      { token: tokens[0] as string },
    );
    expect(theirs.reply.status).toBe("error");
    expect(theirs.reply.payload).toBeUndefined();
  });

  it("refuses a cursor it did not give", async () => {
    const { reply } = await test.call(
      "/payment/get-receipts",
      { pagination: { cursor: "not-ours", numItems: 10 } },
      { token: tokens[0] as string },
    );
    expect(reply.status).toBe("error");
  });
});
