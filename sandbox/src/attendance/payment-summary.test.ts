import { describe, expect, it } from "vitest";
import { type EnrolmentTerms, paymentSummary, type SummaryFacts, type UnitPricing } from "./payment-summary";

const day = 86_400_000;
const now = new Date(2026, 11, 14, 10, 0).getTime();

const monthly: UnitPricing = { mode: "monthly", price: 3000, period: 1, fees: [] };
const sessional: UnitPricing = { mode: "sessional", price: 4000, period: 4, fees: [] };
const hourly: UnitPricing = { mode: "hourly", price: 800, period: 1, fees: [] };
const terms = (extra: Partial<EnrolmentTerms>): EnrolmentTerms => ({
  totalPrice: 6000,
  itemsNumber: 2,
  selectedFees: [],
  startDate: now - 20 * day,
  endDate: null,
  ...extra,
});
const facts = (extra: Partial<SummaryFacts>): SummaryFacts => ({
  charges: "modes",
  pricing: monthly,
  enrolment: terms({}),
  paid: 0,
  used: 0,
  now,
  ...extra,
});

describe("the payment summary", () => {
  it.each([
    ["nothing paid", facts({}), { status: "unpaid", debt: 6000, remaining: 40, remainingUnit: "days" }],
    ["part paid", facts({ paid: 2500 }), { status: "debt", debt: 3500, paid: 2500 }],
    ["all paid", facts({ paid: 6000 }), { status: "paid", debt: 0, unitPrice: 3000 }],
    ["paid over", facts({ paid: 6500 }), { status: "paid", debt: 0, paid: 6500 }],
    [
      "a month bought that has run out",
      facts({
        paid: 3000,
        enrolment: terms({ totalPrice: 3000, itemsNumber: 1, startDate: now - 31 * day }),
      }),
      { status: "paid", remaining: "passed", deadline: now - day },
    ],
    [
      "months that begin next week",
      facts({ enrolment: terms({ startDate: now + 7 * day }) }),
      { remaining: "gap", deadline: now + 67 * day },
    ],
    [
      "sessions with some attended",
      facts({ pricing: sessional, used: 3, enrolment: terms({ totalPrice: 4000, itemsNumber: 4 }) }),
      { remaining: 1, remainingUnit: "sessions", unitPrice: 1000, deadline: null },
    ],
    [
      "sessions used up",
      facts({
        pricing: sessional,
        used: 5,
        paid: 4000,
        enrolment: terms({ totalPrice: 4000, itemsNumber: 4 }),
      }),
      { status: "paid", remaining: "passed" },
    ],
    [
      "hours with one and a half attended",
      facts({ pricing: hourly, used: 1.5, enrolment: terms({ totalPrice: 1600 }) }),
      { remaining: 0.5, remainingUnit: "hours", unitPrice: 800 },
    ],
    [
      "a school that charges nothing",
      facts({ charges: "none" }),
      { status: "free", totalPrice: null, debt: 0 },
    ],
    ["no enrolment", facts({ enrolment: undefined }), { status: "notEnrolled", totalPrice: null }],
    [
      "a class without a price",
      facts({ pricing: { ...monthly, price: null } }),
      { status: "unconfigured", remaining: null },
    ],
    ["a free place", facts({ enrolment: terms({ totalPrice: 0 }) }), { status: "free", debt: 0 }],
  ])("with %s", (_case, given, expected) => {
    expect(paymentSummary(given)).toMatchObject(expected);
  });

  const fees: UnitPricing = {
    mode: "elements",
    price: null,
    period: null,
    fees: [
      { id: "registration", type: "required", deadLine: now - 60 * day },
      { id: "term-1", type: "required", deadLine: now - 30 * day },
      { id: "term-2", type: "required", deadLine: now + 60 * day },
      { id: "bus", type: "optional", deadLine: now - 30 * day },
    ],
  };
  const chosen = terms({
    totalPrice: 72_000,
    selectedFees: [
      { feeId: "term-2", price: 40_000 },
      { feeId: "registration", price: 15_000 },
      { feeId: "bus", price: 12_000 },
      { feeId: "term-1", price: 5_000 },
    ],
  });
  it.each([
    [0, now - 60 * day, "unpaid"],
    [15_000, now - 30 * day, "debt"],
    // The bus and the first term share a deadline; the payments cover them in either order.
    [31_999, now - 30 * day, "debt"],
    [32_000, now + 60 * day, "debt"],
    [72_000, null, "paid"],
  ])("with fees and %d paid, is next due on the first fee not covered", (paid, deadline, status) => {
    expect(
      paymentSummary(facts({ charges: "elements", pricing: fees, enrolment: chosen, paid })),
    ).toMatchObject({
      status,
      deadline,
      remaining: 72_000 - paid,
      remainingUnit: "money",
    });
  });

  it("counts fees of a class that has only excluded ones as not set up", () => {
    const excluded: UnitPricing = { ...fees, fees: [{ id: "x", type: "excluded", deadLine: null }] };
    expect(paymentSummary(facts({ charges: "elements", pricing: excluded })).status).toBe("unconfigured");
  });
});
