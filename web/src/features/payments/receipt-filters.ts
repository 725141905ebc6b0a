import type { ReceiptFilters, ReceiptStatus, ReceiptType } from "@kelto/contract";

/**
 * The filters as the dialog holds them: the boxes' own texts, so that a reopened dialog shows what
 * was applied. Dates are "YYYY-MM-DD" days of the local calendar; amounts are decimal texts.
 */
export interface ReceiptFilterValues {
  status?: ReceiptStatus;
  type?: ReceiptType;
  from?: string;
  to?: string;
  min?: string;
  max?: string;
}

export type FilterKey = "status" | "type" | "dateRange" | "amountRange";

const day = /^(\d{4})-(\d{2})-(\d{2})$/;

/** Midnight at the start of a local day, or undefined for a text that is not a day. */
export function localDayStart(text: string | undefined): number | undefined {
  const match = day.exec(text ?? "");
  if (!match) return undefined;
  const [year, month, date] = [Number(match[1]), Number(match[2]) - 1, Number(match[3])];
  const start = new Date(year, month, date);
  // 2026-02-31 is no day: Date would roll it into March.
  if (start.getFullYear() !== year || start.getMonth() !== month || start.getDate() !== date)
    return undefined;
  return start.getTime();
}

/** The last millisecond of a local day. */
export function localDayEnd(text: string | undefined): number | undefined {
  const start = localDayStart(text);
  if (start === undefined) return undefined;
  const end = new Date(start);
  end.setHours(23, 59, 59, 999);
  return end.getTime();
}

/** An amount box: empty is no bound; a negative or unreadable figure is refused. */
export function amountOf(text: string | undefined): number | undefined | "invalid" {
  const trimmed = (text ?? "").trim();
  if (trimmed === "") return undefined;
  const value = Number(trimmed);
  return Number.isFinite(value) && value >= 0 ? value : "invalid";
}

export type FilterProblem = "amount" | "dateOrder" | "amountOrder";

/** What keeps the dialog's boxes from being applied, if anything. */
export function filterProblem(values: ReceiptFilterValues): FilterProblem | undefined {
  const min = amountOf(values.min);
  const max = amountOf(values.max);
  if (min === "invalid" || max === "invalid") return "amount";
  const from = localDayStart(values.from);
  const to = localDayStart(values.to);
  if (from !== undefined && to !== undefined && from > to) return "dateOrder";
  if (min !== undefined && max !== undefined && min > max) return "amountOrder";
  return undefined;
}

/** The boxes as applied: unreadable or empty boxes are dropped. */
export function appliedValues(values: ReceiptFilterValues): ReceiptFilterValues {
  const applied: ReceiptFilterValues = {};
  if (values.status) applied.status = values.status;
  if (values.type) applied.type = values.type;
  if (localDayStart(values.from) !== undefined) applied.from = values.from;
  if (localDayStart(values.to) !== undefined) applied.to = values.to;
  if (typeof amountOf(values.min) === "number") applied.min = values.min?.trim();
  if (typeof amountOf(values.max) === "number") applied.max = values.max?.trim();
  return applied;
}

/** Which filters are on, in the order their tags show. */
export function activeFilterKeys(values: ReceiptFilterValues): FilterKey[] {
  const keys: FilterKey[] = [];
  if (values.status) keys.push("status");
  if (values.type) keys.push("type");
  if (values.from || values.to) keys.push("dateRange");
  if (values.min || values.max) keys.push("amountRange");
  return keys;
}

/** The values without one filter, as its tag's dismiss button leaves them. */
export function withoutFilter(values: ReceiptFilterValues, key: FilterKey): ReceiptFilterValues {
  const { status, type, from, to, min, max } = values;
  switch (key) {
    case "status":
      return { type, from, to, min, max };
    case "type":
      return { status, from, to, min, max };
    case "dateRange":
      return { status, type, min, max };
    case "amountRange":
      return { status, type, from, to };
  }
}

/**
 * The `filters` of a list request, or undefined when none is on. Both ends of the date range are
 * local days: "From" from its midnight, "To" to its last millisecond; a range open at the end runs
 * to `now`, one open at the start from 0.
 */
export function requestFilters(values: ReceiptFilterValues, now: number): ReceiptFilters | undefined {
  const filters: ReceiptFilters = {};
  if (values.status) filters.status = values.status;
  if (values.type) filters.type = values.type;
  const start = localDayStart(values.from);
  const end = localDayEnd(values.to);
  if (start !== undefined || end !== undefined) filters.dateRange = { start: start ?? 0, end: end ?? now };
  const min = amountOf(values.min);
  const max = amountOf(values.max);
  if (typeof min === "number" || typeof max === "number") {
    filters.amountRange = {
      min: typeof min === "number" ? min : 0,
      max: typeof max === "number" ? max : null,
    };
  }
  return Object.keys(filters).length === 0 ? undefined : filters;
}
