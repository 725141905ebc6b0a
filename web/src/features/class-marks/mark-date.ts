/** A mark's date in the short form of the page's language; empty without one. */
export function markDate(date: number | null | undefined, locale: string): string {
  if (typeof date !== "number" || !Number.isFinite(date)) return "";
  return new Intl.DateTimeFormat(locale, { dateStyle: "short" }).format(date);
}
