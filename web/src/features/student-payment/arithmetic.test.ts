import type { PaymentItem, UnitFee } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import {
  allocateFees,
  clampAmount,
  currentBalance,
  type FeeLine,
  feeState,
  feesDebt,
  feesMaximum,
  feesTotal,
  initialFeeLines,
  isBlockedStart,
  type ModesInput,
  modesDebt,
  modesMaximum,
  newBalance,
  parseAmount,
  parseCount,
  previousDebt,
  startDateFor,
  startDateLocked,
} from "./arithmetic";

describe("the modes form's maximum and debt", () => {
  // A relation with totalPrice 5000 and amount 3000 leaves D = 2000; the class's price is 2000.
  const D = previousDebt({ totalPrice: 5000, amount: 3000 });
  const base: ModesInput = { fresh: false, previousDebt: D, itemPrice: 2000, amount: 0, paysDebt: false };

  it.each<[string, Partial<ModesInput>, number, number]>([
    ["continuing: the purchase and the old debt", { amount: 1000 }, 4000, 3000],
    ["fresh: the purchase alone", { fresh: true, amount: 1000 }, 2000, 1000],
    [
      "the debt offer: at most D, and D less the amount is left",
      { paysDebt: true, amount: 1000 },
      2000,
      1000,
    ],
    ["the debt offer paid in full leaves nothing owed", { paysDebt: true, amount: 2000 }, 2000, 0],
    ["paying everything continuing", { amount: 4000 }, 4000, 0],
    ["centimes add up without dust", { previousDebt: 0.1, itemPrice: 0.2, amount: 0 }, 0.3, 0.3],
  ])("%s", (_, change, maximum, debt) => {
    const input = { ...base, ...change };
    expect(D).toBe(2000);
    expect(modesMaximum(input)).toBe(maximum);
    expect(modesDebt(input)).toBe(debt);
  });

  it("reads D as 0 without a total, and never below 0", () => {
    expect(previousDebt(undefined)).toBe(0);
    expect(previousDebt({ amount: 500 })).toBe(0);
    expect(previousDebt({ totalPrice: 1000, amount: 1500 })).toBe(0);
    expect(previousDebt({ totalPrice: 1000 })).toBe(1000);
  });
});

describe("balances and the start date", () => {
  const item = (remaining?: number) =>
    ({ _id: "c", title: "C", paymentStatus: { status: "debt", remaining } }) as PaymentItem;

  it.each<[string, "monthly" | "sessional" | "hourly", boolean, number | undefined, number, number]>([
    ["monthly, continuing, 12 days left and 2 months bought", "monthly", false, 12, 2, 72],
    ["monthly, fresh, 2 months", "monthly", true, 12, 2, 60],
    ["sessional, continuing, 3 sessions left and 8 bought", "sessional", false, 3, 8, 11],
    ["hourly, continuing without a remaining balance", "hourly", false, undefined, 4, 4],
    ["hourly, part of an hour left", "hourly", false, 0.57, 1, 1.57],
  ])("%s", (_, mode, fresh, remaining, bought, expected) => {
    expect(newBalance(mode, currentBalance(fresh, item(remaining)), bought)).toBe(expected);
  });

  const relation = { startDate: 1000, endDate: 5000 };
  it.each<[string, "monthly" | "sessional", boolean, number, boolean]>([
    ["fresh starts now", "monthly", true, 9000, false],
    ["continuing monthly follows the period's end", "monthly", false, 5000, false],
    ["continuing by sessions keeps the enrolment's start, fixed", "sessional", false, 1000, true],
    ["fresh by sessions starts now and may be changed", "sessional", true, 9000, false],
  ])("%s", (_, mode, fresh, start, locked) => {
    expect(startDateFor(mode, fresh, relation, 9000)).toBe(start);
    expect(startDateLocked(mode, fresh, relation)).toBe(locked);
  });

  it("refuses a monthly start inside the period already paid, whole days at both ends", () => {
    const start = new Date(2026, 2, 10, 15).getTime();
    const end = new Date(2026, 4, 10, 9).getTime();
    const paid = { startDate: start, endDate: end };
    const at = (month: number, date: number, hours = 12) => new Date(2026, month, date, hours).getTime();
    // Two months bought move the range's start back to 10 January.
    expect(isBlockedStart(at(0, 10, 0), false, "monthly", paid, 2)).toBe(true);
    expect(isBlockedStart(at(0, 9, 23), false, "monthly", paid, 2)).toBe(false);
    expect(isBlockedStart(at(4, 10, 23), false, "monthly", paid, 2)).toBe(true);
    expect(isBlockedStart(at(4, 11, 0), false, "monthly", paid, 2)).toBe(false);
    expect(isBlockedStart(at(3, 1), true, "monthly", paid, 2)).toBe(false);
    expect(isBlockedStart(at(3, 1), false, "sessional", paid, 2)).toBe(false);
    expect(isBlockedStart(at(3, 1), false, "monthly", { startDate: start }, 2)).toBe(false);
  });
});

describe("typed amounts", () => {
  it.each<[string, number | null]>([
    ["1500", 1500],
    ["12,5", 12.5],
    ["0.10", 0.1],
    ["1 500", 1500],
    ["", null],
    ["-5", null],
    ["abc", null],
    ["1e3", null],
    ["12.345", null],
    ["NaN", null],
    ["Infinity", null],
  ])("%j reads as %s", (text, value) => {
    expect(parseAmount(text)).toBe(value);
  });

  it("takes whole counts only, and clamps amounts between 0 and the maximum", () => {
    expect([parseCount("3"), parseCount("1.5"), parseCount("-1"), parseCount("")]).toEqual([
      3,
      null,
      null,
      null,
    ]);
    expect([clampAmount(5000, 4000), clampAmount(-1, 4000), clampAmount(300, -20)]).toEqual([4000, 0, 0]);
  });
});

describe("fees", () => {
  const fee = (id: string, type: UnitFee["type"], price: number, deadLine?: number): UnitFee => ({
    _id: id,
    title: `Fee ${id}`,
    type,
    price,
    deadLine: deadLine ?? null,
  });

  it("allocates the payment to chosen optional fees first, then required ones", () => {
    // 1000 required and chosen, 500 optional and chosen, 300 required and not chosen; 1200 paid now.
    const lines: FeeLine[] = [
      { fee: fee("a", "required", 1000), price: 1000, selected: true },
      { fee: fee("b", "optional", 500), price: 500, selected: true },
      { fee: fee("c", "required", 300), price: 300, selected: false },
    ];
    const total = feesTotal(lines);
    expect(total).toBe(1500);
    expect(allocateFees(lines, 1200, 0)).toEqual([700, 500, 0]);
    expect(feesDebt(total, 1200, 0)).toBe(300);
    // Paying more than is left is held to what is left.
    expect(clampAmount(2000, feesMaximum(total, 0))).toBe(1500);
    expect(feesMaximum(total, 1600)).toBe(0);
  });

  it("counts what was paid before into the shares and takes the enrolment's agreed prices", () => {
    const fees = [fee("a", "required", 1000), fee("b", "optional", 500), fee("x", "optional", 200)];
    const lines = initialFeeLines(fees, {
      amount: 600,
      selectedFees: [{ _id: "other-id", title: "Fee b", price: 400 }],
    });
    expect(lines.map((line) => [line.price, line.selected])).toEqual([
      [1000, true],
      [400, true],
      [200, false],
    ]);
    expect(allocateFees(lines, 300, 600)).toEqual([500, 400, 0]);
  });

  it.each<[string, number, number, number | undefined, { percent: number; tone: string }]>([
    ["fully paid", 500, 500, undefined, { percent: 100, tone: "paid" }],
    ["part paid, deadline ahead", 250, 500, 2000, { percent: 50, tone: "debt" }],
    ["part paid, deadline passed", 250, 500, 500, { percent: 50, tone: "unpaid" }],
    ["nothing paid", 0, 500, 2000, { percent: 0, tone: "unpaid" }],
    ["a centime short is not paid", 499.99, 500, 2000, { percent: 99, tone: "debt" }],
    ["a free fee", 0, 0, undefined, { percent: 0, tone: "unpaid" }],
  ])("a fee %s", (_, share, price, deadline, state) => {
    expect(feeState(share, price, deadline, 1000)).toEqual(state);
  });
});
