import { describe, expect, it } from "vitest";
import {
  dayTime,
  minuteTime,
  newDebt,
  type PaymentOutForm,
  parseAmount,
  paymentOutBody,
  salaryDue,
} from "./payment-out-rules";

const teacher = { _id: "t1", name: "Nadia", last: "Khelifi", userType: "teacher" };
const form = (changes: Partial<PaymentOutForm> = {}): PaymentOutForm => ({
  category: "salary",
  registered: true,
  chosen: teacher,
  receiverText: "Nadia Khelifi",
  title: "Salary - Nadia Khelifi (2026-03-01 to 2026-03-31)",
  amount: "30000",
  date: "2026-03-31T10:30",
  note: "",
  ...changes,
});

describe("salary arithmetic", () => {
  it.each([
    // amount, debt, debt mode, paid: shown due, new debt
    [40_000, 5000, false, 30_000, 45_000, 15_000],
    [40_000, 5000, true, 5000, 45_000, 0],
    [10_000, -2000, false, 8000, 8000, 0],
    [0.1, 0.2, false, 0.3, 0.3, 0],
    [1234.56, 0.01, false, 1000, 1234.57, 234.57],
  ])("amount %d, debt %d, debt mode %s, paying %d", (amount, debt, debtMode, paid, due, after) => {
    expect(salaryDue({ amount, debt })).toBe(due);
    expect(newDebt({ amount, debt }, debtMode, paid)).toBe(after);
  });

  it.each([
    ["", null],
    ["  ", null],
    ["abc", null],
    ["1e400", null],
    ["12.345", 12.35],
    [" 45000 ", 45_000],
    ["-5", -5],
  ])("reads the amount %j as %s", (text, value) => {
    expect(parseAmount(text)).toBe(value);
  });
});

describe("the payment's body", () => {
  const calculation = { result: { amount: 40_000, debt: 5000 }, debtMode: false };

  it("carries the teacher's new balance for a salary with a calculation", () => {
    expect(paymentOutBody(form(), calculation)).toEqual({
      title: "Salary - Nadia Khelifi (2026-03-01 to 2026-03-31)",
      category: "salary",
      amount: 30_000,
      date: new Date(2026, 2, 31, 10, 30).getTime(),
      isUser: true,
      receiverId: "t1",
      receiverType: "teacher",
      newDebt: 15_000,
    });
  });

  it.each([
    ["another category", form({ category: "other" }), calculation],
    ["no calculation", form(), null],
    ["a staff member", form({ chosen: { _id: "s1", name: "Ali", type: "staff" } }), calculation],
  ])("sends no new balance with %s", (_case, filled, calculated) => {
    const body = paymentOutBody(filled, calculated);
    expect(body).not.toBeNull();
    expect(body).not.toHaveProperty("newDebt");
  });

  it("names an outsider by the text, and keeps a note only when there is one", () => {
    expect(
      paymentOutBody(form({ registered: false, chosen: null, receiverText: "Sonelgaz", note: "Mars" }), null),
    ).toMatchObject({ receiver: "Sonelgaz", note: "Mars" });
    expect(paymentOutBody(form({ note: "   " }), null)).not.toHaveProperty("note");
  });

  it.each([
    ["an empty amount", { amount: "" }],
    ["a zero amount", { amount: "0" }],
    ["a negative amount", { amount: "-10" }],
    ["an amount that is not a number", { amount: "12a" }],
    ["a blank title", { title: "  " }],
    ["no chosen user", { chosen: null }],
    ["a blank outsider", { registered: false, chosen: null, receiverText: " " }],
    ["no date", { date: "" }],
  ])("is never built with %s", (_case, changes) => {
    expect(paymentOutBody(form(changes), calculation)).toBeNull();
  });
});

describe("days and minutes", () => {
  it("reads the period from local midnight to the last millisecond of the last day", () => {
    expect(dayTime("2026-03-01")).toBe(new Date(2026, 2, 1).getTime());
    expect(dayTime("2026-03-31", true)).toBe(new Date(2026, 2, 31, 23, 59, 59, 999).getTime());
    expect(dayTime("2026-02-30")).toBeNull();
    expect(minuteTime("2026-03-31T24:00")).toBeNull();
  });
});
