import type { Locale } from "date-fns";
import { arDZ, enGB, fr } from "date-fns/locale";

/** The date-fns locale of a page locale, for month and weekday names. */
export function dateLocaleOf(locale: string): Locale {
  if (locale === "fr") return fr;
  if (locale === "ar") return arDZ;
  return enGB;
}
