import { type AppLocale, isAppLocale } from "@/lib/app-config";

/**
 * The same address in another language: the first path segment that is a locale becomes `locale`;
 * a path without one gets "/" + `locale` in front. The query and the fragment are kept as they are.
 */
export function pathInLocale(address: string, locale: AppLocale): string {
  const tail = address.search(/[?#]/);
  const path = tail === -1 ? address : address.slice(0, tail);
  const rest = tail === -1 ? "" : address.slice(tail);
  const segments = path.split("/");
  const at = segments.findIndex((segment) => isAppLocale(segment));
  if (at === -1) {
    const absolute = path.startsWith("/") ? path : `/${path}`;
    return `/${locale}${absolute === "/" ? "/" : absolute}${rest}`;
  }
  segments[at] = locale;
  return `${segments.join("/")}${rest}`;
}
