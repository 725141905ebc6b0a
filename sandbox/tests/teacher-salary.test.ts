import { describe, expect, it } from "vitest";
import { hourSalary, monthsIn, sessionSalary, shareSalary } from "../src/api/teacher-salary";

const at = (year: number, month: number, day: number, hours = 0, minutes = 0) =>
  new Date(year, month - 1, day, hours, minutes).getTime();
const endOf = (year: number, month: number, day: number) => at(year, month, day, 23, 59) + 59_999;

describe("the months a period covers", () => {
  it.each([
    ["a whole month", at(2026, 3, 1), endOf(2026, 3, 31), 1],
    ["a whole February", at(2026, 2, 1), endOf(2026, 2, 28), 1],
    ["half of April", at(2026, 4, 1), endOf(2026, 4, 15), 0.5],
    ["each month by its own length: 16 of 31 days and 14 of 28", at(2026, 1, 16), endOf(2026, 2, 14), 1.02],
    ["a quarter", at(2026, 1, 1), endOf(2026, 3, 31), 3],
    ["one day of a 31-day month", at(2026, 5, 7), endOf(2026, 5, 7), 0.03],
    ["a period that ends before it starts", at(2026, 5, 7), at(2026, 5, 1), 0],
  ])("%s", (_case, start, end, months) => {
    expect(monthsIn({ start, end })).toBe(months);
  });
});

describe("salaries by the time taught", () => {
  const sessions = [
    { eventId: "a", classroomName: "Physique", date: at(2026, 3, 1, 8), endTime: at(2026, 3, 1, 10) },
    { eventId: "b", classroomName: "Physique", date: at(2026, 3, 3, 14), endTime: at(2026, 3, 3, 15, 30) },
    { eventId: "c", classroomName: "Chimie", date: at(2026, 3, 5, 17), endTime: at(2026, 3, 5, 17, 50) },
  ];

  it("pays each session its price", () => {
    expect(sessionSalary(1500, sessions)).toMatchObject({
      amount: 4500,
      stats: { totalSessions: 3, pricePerSession: 1500 },
      proofs: [{ eventId: "a", amount: 1500 }, { eventId: "b" }, { eventId: "c", classroomName: "Chimie" }],
    });
  });

  it("pays each hour its price, to the centime, with no dust in the totals", () => {
    const salary = hourSalary(1000.1, sessions);
    // 2 h, 1.5 h and 50 minutes (0.83 h): 2000.2 + 1500.15 + 830.08.
    expect(salary.proofs.map((proof) => "durationHours" in proof && proof.durationHours)).toEqual([
      2, 1.5, 0.83,
    ]);
    expect(salary.stats).toEqual({ totalHours: 4.33, pricePerHour: 1000.1 });
    expect(salary.amount).toBe(4330.43);
  });
});

describe("a share of the classes' revenue", () => {
  it("takes the percentage of each class and adds the shares", () => {
    const receipt = (receiptId: string, value: number) => ({ receiptId, sender: null, date: 0, value });
    const salary = shareSalary(30, [
      { id: "c1", name: "Maths 3AS", receipts: [receipt("r1", 4000), receipt("r2", 3500.5)] },
      { id: "c2", name: "Maths 2AS", receipts: [] },
      { id: "c3", name: "Maths 1AS", receipts: [receipt("r3", 0.1), receipt("r4", 0.2)] },
    ]);
    expect(salary.stats).toEqual({ totalRevenue: 7500.8, percentage: 30 });
    expect(salary.proofs).toMatchObject([
      { classroomId: "c1", classroomRevenue: 7500.5, teacherShare: 2250.15 },
      { classroomId: "c2", classroomRevenue: 0, teacherShare: 0, receipts: [] },
      { classroomId: "c3", classroomRevenue: 0.3, teacherShare: 0.09 },
    ]);
    expect(salary.amount).toBe(2250.24);
  });
});
