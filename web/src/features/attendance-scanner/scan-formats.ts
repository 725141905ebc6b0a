"use client";

import { useTranslations } from "next-intl";

// Numbers, dates and times follow the web view's own locale, as the till beside it does.
const numbers = new Intl.NumberFormat(undefined, { maximumFractionDigits: 2 });

export function formatNumber(value: number): string {
  return numbers.format(value);
}

export function formatDate(epochMs: number): string {
  return new Date(epochMs).toLocaleDateString(undefined);
}

/** Hours and minutes, two digits each. */
export function formatTime(epochMs: number): string {
  return new Date(epochMs).toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit" });
}

/** Money: the number, a blank and the catalogue's unit. */
export function useFormatMoney(): (amount: number) => string {
  const t = useTranslations("AttendanceScanner");
  return (amount) => `${formatNumber(amount)} ${t("da")}`;
}
