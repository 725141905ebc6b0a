import type { AppLocale } from "../app-config";

// Algerian conventions for each interface language: Latin digits in Arabic too, as on receipts.
const numberLocales: Record<AppLocale, string> = { en: "en-US", fr: "fr-DZ", ar: "ar-DZ" };

const formatters = new Map<AppLocale, Intl.NumberFormat>();

/**
 * An amount in dinars: the locale's number format and the unit the page passes in (the catalogue's
 * `da`, "DA", or "DZD" on the salary screens), separated by a blank.
 */
export function formatMoney(amount: number, locale: AppLocale, unit: string): string {
  let formatter = formatters.get(locale);
  if (formatter === undefined) {
    formatter = new Intl.NumberFormat(numberLocales[locale], { maximumFractionDigits: 2 });
    formatters.set(locale, formatter);
  }
  return `${formatter.format(Number.isFinite(amount) ? amount : 0)} ${unit}`;
}
