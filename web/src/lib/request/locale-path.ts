import { AppConfig, type AppLocale, isAppLocale } from "../app-config";

/** The locale of the page: the first segment of its path when that is a locale, else the default. */
export function currentLocale(): AppLocale {
  if (typeof window === "undefined") return AppConfig.defaultLocale;
  const first = window.location.pathname.split("/")[1];
  return isAppLocale(first) ? first : AppConfig.defaultLocale;
}

/** "/" + the page's locale + `path`, so a link stays in the language it was followed in. */
export function localePath(path: string, locale: AppLocale = currentLocale()): string {
  return `/${locale}${path.startsWith("/") ? path : `/${path}`}`;
}
