import type { AppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";

export const knownSalaryTypes = ["fixed", "share", "bySession", "byHour"] as const;
export type KnownSalaryType = (typeof knownSalaryTypes)[number];

export function isKnownSalaryType(value: unknown): value is KnownSalaryType {
  return typeof value === "string" && (knownSalaryTypes as readonly string[]).includes(value);
}

export interface SalaryWords {
  /** The catalogue's currency word ("DA"). */
  currency: string;
  session: string;
  hour: string;
}

/**
 * A teacher's salary amount as the pages show it: a percentage for a share, dinars per session or
 * per hour, dinars otherwise; a dash when there is no amount.
 */
export function salaryAmountText(
  type: string | null | undefined,
  amount: number | null | undefined,
  locale: AppLocale,
  words: SalaryWords,
): string {
  if (amount === null || amount === undefined || !Number.isFinite(amount)) return "—";
  const figure = formatMoney(amount, locale, "").trimEnd();
  if (type === "share") return `${figure} %`;
  if (type === "bySession") return `${figure} ${words.currency} / ${words.session}`;
  if (type === "byHour") return `${figure} ${words.currency} / ${words.hour}`;
  return `${figure} ${words.currency}`;
}
