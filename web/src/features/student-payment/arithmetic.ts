import type { PaymentItem, UnitFee, UnitRelation } from "@kelto/contract";

// The wizard's sums. Money is dinars with at most two decimals: every result is rounded to the
// centime, so that no figure shows binary dust (0.1 + 0.2) and comparisons with a maximum are exact.

export type PaymentMode = "monthly" | "sessional" | "hourly";

/** Rounds to the centime; anything that is not a finite number counts as 0. */
export function roundMoney(value: number): number {
  return Number.isFinite(value) ? Math.round(value * 100) / 100 : 0;
}

const amountPattern = /^\d+(?:[.,]\d{0,2})?$/;
const countPattern = /^\d+$/;

/**
 * What a typed amount is worth: a number of dinars with up to two decimals ("1500", "12,5"), or
 * null for an empty, negative or non-numeric text. Blanks between thousands are ignored.
 */
export function parseAmount(text: string): number | null {
  const compact = text.replace(/[\s\u00a0\u202f]/g, "");
  if (!amountPattern.test(compact)) return null;
  return roundMoney(Number(compact.replace(",", ".")));
}

/** A typed count of months, sessions or hours: a whole number, or null. */
export function parseCount(text: string): number | null {
  const compact = text.trim();
  if (!countPattern.test(compact)) return null;
  const count = Number(compact);
  return Number.isSafeInteger(count) ? count : null;
}

/** Holds an amount between 0 and the maximum (a maximum below 0 counts as 0). */
export function clampAmount(amount: number, maximum: number): number {
  return roundMoney(Math.min(Math.max(0, amount), Math.max(0, maximum)));
}

export function modeOf(item: Pick<PaymentItem, "mode">): PaymentMode | null {
  return item.mode === "monthly" || item.mode === "sessional" || item.mode === "hourly" ? item.mode : null;
}

/** The period that the class's price buys: months, sessions or hours by its mode. */
export function standardPeriod(item: PaymentItem): number {
  const period =
    item.mode === "monthly"
      ? item.perDuration
      : item.mode === "sessional"
        ? item.perSessions
        : item.mode === "hourly"
          ? item.perHours
          : 0;
  return typeof period === "number" && Number.isFinite(period) ? period : 0;
}

/** What the student still owed on the class before this payment: D. */
export function previousDebt(relation: UnitRelation | null | undefined): number {
  if (relation?.totalPrice === undefined || relation.totalPrice === null) return 0;
  return Math.max(0, roundMoney(relation.totalPrice - (relation.amount ?? 0)));
}

/** The modes form's figures as they stand. */
export interface ModesInput {
  fresh: boolean;
  /** D: owed before this payment. */
  previousDebt: number;
  /** The price of what is bought now. */
  itemPrice: number;
  /** Paid now. */
  amount: number;
  /** The "Debt Payment" offer: nothing is bought, the amount goes toward D. */
  paysDebt: boolean;
}

/**
 * The most that may be paid now. A debt payment settles at most D; otherwise the new purchase, plus D
 * when the previous period is continued.
 */
export function modesMaximum(input: ModesInput): number {
  if (input.paysDebt) return roundMoney(input.previousDebt);
  return roundMoney(input.itemPrice + (input.fresh ? 0 : input.previousDebt));
}

/** What will still be owed after this payment. */
export function modesDebt(input: ModesInput): number {
  const owed = input.paysDebt ? input.previousDebt : (input.fresh ? 0 : input.previousDebt) + input.itemPrice;
  return Math.max(0, roundMoney(owed - input.amount));
}

/** The balance left before this payment: none when starting afresh, else the class's remaining. */
export function currentBalance(fresh: boolean, item: PaymentItem): number {
  if (fresh) return 0;
  const remaining = item.paymentStatus?.remaining;
  return typeof remaining === "number" && Number.isFinite(remaining) ? remaining : 0;
}

/** The balance after this payment: monthly balances count days, 30 to a month; others count units. */
export function newBalance(mode: PaymentMode | null, balance: number, itemsNumber: number): number {
  return roundMoney(balance + (mode === "monthly" ? 30 * itemsNumber : itemsNumber));
}

/**
 * Where the paid period starts: now for a fresh period; continuing, a monthly period follows the
 * previous one's end and the other modes keep the enrolment's start.
 */
export function startDateFor(
  mode: PaymentMode | null,
  fresh: boolean,
  relation: UnitRelation | null | undefined,
  now: number,
): number {
  if (fresh) return now;
  const kept = mode === "monthly" ? relation?.endDate : relation?.startDate;
  return typeof kept === "number" ? kept : now;
}

/** Whether the start date is fixed: continuing a period counted in sessions or hours. */
export function startDateLocked(
  mode: PaymentMode | null,
  fresh: boolean,
  relation: UnitRelation | null | undefined,
): boolean {
  return !fresh && mode !== "monthly" && typeof relation?.startDate === "number";
}

function dayOf(instant: number): number {
  const date = new Date(instant);
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

/**
 * Continuing a monthly period, a start inside the period already paid for (from its start moved back
 * by the months bought to its end, whole local days, both ends included) would pay twice for it.
 */
export function isBlockedStart(
  chosen: number,
  fresh: boolean,
  mode: PaymentMode | null,
  relation: UnitRelation | null | undefined,
  itemsNumber: number,
): boolean {
  const start = relation?.startDate;
  const end = relation?.endDate;
  if (fresh || mode !== "monthly" || typeof start !== "number" || typeof end !== "number") return false;
  const from = new Date(start);
  from.setMonth(from.getMonth() - itemsNumber);
  const chosenDay = dayOf(chosen);
  return chosenDay >= dayOf(from.getTime()) && chosenDay <= dayOf(end);
}

// ---------------------------------------------------------------------------------------------
// Fees

/** A fee of the class as this payment takes it: the price agreed now and whether it is chosen. */
export interface FeeLine {
  fee: UnitFee;
  price: number;
  selected: boolean;
}

/**
 * The fees as the class is chosen: each at the price the student's enrolment agreed (matched by id,
 * else by title), else its own; chosen when required or already taken.
 */
export function initialFeeLines(
  fees: readonly UnitFee[],
  relation: UnitRelation | null | undefined,
): FeeLine[] {
  const taken = relation?.selectedFees ?? [];
  return fees.map((fee) => {
    const agreed =
      taken.find((chosen) => chosen._id === fee._id) ?? taken.find((chosen) => chosen.title === fee.title);
    const price = agreed?.price ?? fee.price ?? 0;
    return {
      fee,
      price: Number.isFinite(price) ? roundMoney(price) : 0,
      selected: fee.type === "required" || agreed !== undefined,
    };
  });
}

/** T: the price of the chosen fees. */
export function feesTotal(lines: readonly FeeLine[]): number {
  return roundMoney(lines.reduce((sum, line) => (line.selected ? sum + line.price : sum), 0));
}

/** The most that may be paid now: what the chosen fees leave unpaid. */
export function feesMaximum(total: number, alreadyPaid: number): number {
  return Math.max(0, roundMoney(total - alreadyPaid));
}

export function feesDebt(total: number, amount: number, alreadyPaid: number): number {
  return Math.max(0, roundMoney(total - (amount + alreadyPaid)));
}

// Chosen optional fees are settled first, then the required ones; unchosen fees take nothing.
const allocationOrder: readonly { type: UnitFee["type"]; selected: boolean }[] = [
  { type: "optional", selected: true },
  { type: "required", selected: true },
  { type: "required", selected: false },
  { type: "excluded", selected: true },
  { type: "optional", selected: false },
];

/** Each fee's share of what is paid (now and before), in the fees' own order. */
export function allocateFees(lines: readonly FeeLine[], amount: number, alreadyPaid: number): number[] {
  const shares = lines.map(() => 0);
  let budget = roundMoney(amount + alreadyPaid);
  for (const rank of allocationOrder) {
    lines.forEach((line, index) => {
      if (line.fee.type !== rank.type || line.selected !== rank.selected || !line.selected) return;
      const share = Math.max(0, Math.min(budget, line.price));
      shares[index] = roundMoney(share);
      budget = roundMoney(budget - share);
    });
  }
  return shares;
}

export type FeeTone = "paid" | "debt" | "unpaid";

/** How far a fee is paid: the percentage (at most 100) and its state by the deadline. */
export function feeState(
  share: number,
  price: number,
  deadline: number | null | undefined,
  now: number,
): { percent: number; tone: FeeTone } {
  if (price <= 0) return { percent: 0, tone: "unpaid" };
  if (share >= price) return { percent: 100, tone: "paid" };
  // Rounded down, so a fee short by a centime never reads 100 %.
  const percent = Math.floor((share / price) * 100);
  if (percent > 0)
    return { percent, tone: typeof deadline === "number" && deadline < now ? "unpaid" : "debt" };
  return { percent: 0, tone: "unpaid" };
}
