import { notFound } from "next/navigation";
import { hasLocale } from "next-intl";
import { setRequestLocale } from "next-intl/server";
import { type Locale, routing } from "./routing";

export type LocaleParams = { params: Promise<{ locale: string }> };

/**
 * The locale of the route segment, made the locale of this render. There is no middleware
 * in a static export: the segment is the only source of the locale.
 */
export async function routeLocale(params: LocaleParams["params"]): Promise<Locale> {
  const { locale } = await params;
  if (!hasLocale(routing.locales, locale)) notFound();
  setRequestLocale(locale);
  return locale;
}
