import type { PaymentSummary } from "@kelto/contract";
import { debtOf, roundMoney } from "../database/debts";

const day = 86_400_000;

/** How a class or group charges, as the school set it up. */
export interface UnitPricing {
  mode: "monthly" | "sessional" | "hourly" | "elements" | null;
  /** Modes: the price of `period` months, sessions or hours. */
  price: number | null;
  period: number | null;
  fees: { id: string; type: "required" | "optional" | "excluded"; deadLine: number | null }[];
}

/** What a student took on in the unit. */
export interface EnrolmentTerms {
  totalPrice: number;
  /** Modes: the months, sessions or hours bought. */
  itemsNumber: number;
  selectedFees: { feeId: string; price: number }[];
  startDate: number;
  endDate: number | null;
}

export interface SummaryFacts {
  /** How the school charges its students at all. */
  charges: "modes" | "elements" | "none";
  pricing: UnitPricing;
  /** Undefined when the student is not enrolled in the unit. */
  enrolment: EnrolmentTerms | undefined;
  /** The successful payments made for the enrolment. */
  paid: number;
  /** Sessional: sessions attended since the enrolment began; hourly: hours. */
  used: number;
  now: number;
}

const nothing = { totalPrice: null, deadline: null, remaining: null, remainingUnit: null, unitPrice: null };

function moneyStatus(totalPrice: number, paid: number): PaymentSummary["status"] {
  if (totalPrice <= 0) return "free";
  if (debtOf(totalPrice, paid) === 0) return "paid";
  return paid > 0 ? "debt" : "unpaid";
}

/** The deadline of the first chosen fee, in deadline order, that the payments do not yet cover. */
function nextUncoveredDeadline(facts: SummaryFacts, terms: EnrolmentTerms): number | null {
  const deadlines = new Map(facts.pricing.fees.map((fee) => [fee.id, fee.deadLine]));
  const chosen = terms.selectedFees
    .map((fee) => ({ price: fee.price, deadline: deadlines.get(fee.feeId) ?? null }))
    .sort((first, second) => (first.deadline ?? Infinity) - (second.deadline ?? Infinity));
  let left = facts.paid;
  for (const fee of chosen) {
    if (left >= fee.price) {
      left = roundMoney(left - fee.price);
      continue;
    }
    return fee.deadline;
  }
  return null;
}

/** Where a student stands with one class or group, from its pricing, the enrolment and the payments. */
export function paymentSummary(facts: SummaryFacts): PaymentSummary {
  const paid = roundMoney(facts.paid);
  if (facts.charges === "none") return { status: "free", debt: 0, paid, ...nothing };
  const terms = facts.enrolment;
  if (terms === undefined) return { status: "notEnrolled", debt: 0, paid: 0, ...nothing };
  const money = { debt: debtOf(terms.totalPrice, paid), paid, totalPrice: terms.totalPrice };
  const { mode, price, period, fees } = facts.pricing;

  if (facts.charges === "elements") {
    if (fees.every((fee) => fee.type === "excluded"))
      return { status: "unconfigured", debt: 0, paid, ...nothing };
    return {
      status: moneyStatus(terms.totalPrice, paid),
      ...money,
      deadline: nextUncoveredDeadline(facts, terms),
      remaining: money.debt,
      remainingUnit: "money",
      unitPrice: null,
    };
  }

  if (mode === null || mode === "elements" || price === null || price <= 0 || period === null || period <= 0)
    return { status: "unconfigured", debt: 0, paid, ...nothing };
  const status = moneyStatus(terms.totalPrice, paid);
  const unitPrice = roundMoney(price / period);
  if (mode === "monthly") {
    const end = terms.endDate ?? terms.startDate + terms.itemsNumber * 30 * day;
    const remaining =
      facts.now < terms.startDate ? "gap" : facts.now >= end ? "passed" : Math.ceil((end - facts.now) / day);
    return { status, ...money, deadline: end, remaining, remainingUnit: "days", unitPrice };
  }
  const left = roundMoney(terms.itemsNumber - facts.used);
  return {
    status,
    ...money,
    deadline: null,
    remaining: left <= 0 ? "passed" : left,
    remainingUnit: mode === "sessional" ? "sessions" : "hours",
    unitPrice,
  };
}
