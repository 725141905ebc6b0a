// @vitest-environment happy-dom
import type { SalaryCalculation } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { htmlDocument } from "@/lib/printing";
import { salaryProofDocument } from "./salary-proof-document";

const school = { name: "École El Fadjr", email: "", phone: "021 00 00 00", location: "Kouba - Alger" };
const at = (day: number, hours: number) => new Date(2026, 2, day, hours).getTime();

function printed(calculation: SalaryCalculation, teacherName = "Nadia Khelifi") {
  const page = new DOMParser().parseFromString(
    htmlDocument(
      salaryProofDocument({
        teacherName,
        start: "2026-03-01",
        end: "2026-03-31",
        calculation,
        school,
        generatedAt: at(31, 18),
      }),
    ),
    "text/html",
  );
  return { page, text: (page.body.textContent ?? "").replace(/\s+/g, " ") };
}

const base = { debt: 0, paidBefore: false };

const contracts: [string, SalaryCalculation, string[], string[]][] = [
  [
    "a fixed salary",
    { ...base, amount: 60_000, stats: { months: 1, pricePerMonth: 60_000 }, proofs: [] },
    ["Contract Type: Fixed Salary", "Months: 1", "Price per Month: 60,000 DZD", "Total Salary: 60,000 DZD"],
    [],
  ],
  [
    "a revenue share",
    {
      ...base,
      amount: 1600,
      stats: { totalRevenue: 4000, percentage: 40 },
      proofs: [
        {
          classroomId: "c1",
          classroomName: "Physique 3AS",
          classroomRevenue: 4000,
          teacherShare: 1600,
          receipts: [
            { receiptId: "r1", sender: { name: "Ilyes", last: "Saadi" }, date: at(2, 10), value: 4000 },
          ],
        },
        { classroomId: "c2", classroomName: "", classroomRevenue: 0, teacherShare: 0, receipts: [] },
      ],
    },
    [
      "Contract Type: Revenue Share",
      "Total School Revenue: 4,000 DZD",
      "Percentage Cut: 40%",
      "Classroom Breakdown",
      "Classroom Revenue: 4,000 DZD | Teacher Share: 1,600 DZD",
      "Ilyes Saadi",
      "No receipts",
    ],
    ["Physique 3AS", "Classroom"],
  ],
  [
    "a salary per session",
    {
      ...base,
      amount: 4000,
      stats: { totalSessions: 2, pricePerSession: 2000 },
      proofs: [
        { eventId: "e1", date: at(1, 8), classroomName: "Maths", amount: 2000 },
        { eventId: "e2", date: at(3, 14), classroomName: "Maths", amount: 2000 },
      ],
    },
    [
      "Contract Type: Per Session",
      "Total Sessions: 2",
      "Price per Session: 2,000 DZD",
      "Sessions Itemization",
    ],
    ["Date", "Classroom Name", "Amount"],
  ],
  [
    "a salary per hour",
    {
      ...base,
      amount: 3500,
      stats: { totalHours: 3.5, pricePerHour: 1000 },
      proofs: [
        { eventId: "e1", date: at(1, 8), classroomName: "Maths", durationHours: 2, amount: 2000 },
        { eventId: "e2", date: at(3, 14), classroomName: "Maths", durationHours: 1.5, amount: 1500 },
      ],
    },
    ["Contract Type: Per Hour", "Total Hours: 3.5 hrs", "Price per Hour: 1,000 DZD", "Hours Itemization"],
    ["Duration (Hours)", "Classroom Name"],
  ],
];

describe("the salary proof", () => {
  it.each(contracts)(
    "of %s holds the contract's figures and every item",
    (_case, calculation, lines, headings) => {
      const { page, text } = printed(calculation);
      expect(page.title).toBe("Salary Proof - Nadia Khelifi");
      for (const line of [
        "Salary Calculation Proof",
        "Teacher: Nadia Khelifi",
        "Period: 2026-03-01 to 2026-03-31",
        ...lines,
      ]) {
        expect(text).toContain(line);
      }
      const cells = Array.from(page.querySelectorAll("th, h3"), (cell) => cell.textContent);
      for (const heading of headings) expect(cells).toContain(heading);
      const rows = page.querySelectorAll("tbody tr").length;
      expect(rows).toBe(
        calculation.proofs.reduce((sum, proof) => sum + ("receipts" in proof ? proof.receipts.length : 1), 0),
      );
      expect(text).not.toContain("Attention:");
    },
  );

  it("warns of a salary already paid, names an unnamed teacher 'Teacher', and prints names as text", () => {
    const calculation = {
      debt: 0,
      paidBefore: true,
      amount: 0,
      stats: { months: 1, pricePerMonth: 0 },
      proofs: [],
    };
    expect(printed(calculation, "  ").page.title).toBe("Salary Proof - Teacher");
    const { page, text } = printed(calculation, "<img src=x onerror=alert(1)>");
    expect(text).toContain(
      "Attention: A salary payment was already recorded for this teacher during this period.",
    );
    expect(page.querySelector("img")).toBeNull();
  });
});
