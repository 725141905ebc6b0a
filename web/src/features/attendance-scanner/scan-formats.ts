"use client";

import { useLocale, useTranslations } from "next-intl";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";

export function formatDate(epochMs: number): string {
  return new Date(epochMs).toLocaleDateString(undefined);
}

/** Hours and minutes, two digits each. */
export function formatTime(epochMs: number): string {
  return new Date(epochMs).toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit" });
}

/** Amounts and counts in the page's number format, the one receipts use: money carries the catalogue's unit. */
export function useNumberFormats(): { number(value: number): string; money(amount: number): string } {
  const t = useTranslations("AttendanceScanner");
  const asked = useLocale();
  const locale: AppLocale = isAppLocale(asked) ? asked : "en";
  return {
    number: (value) => formatMoney(value, locale, "").trimEnd(),
    money: (amount) => formatMoney(amount, locale, t("da")),
  };
}
