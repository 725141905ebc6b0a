/**
 * The page to open after signing in, when `callback` names one of our own pages: a path that starts
 * with a single "/", with no backslash or control character (browsers read "/\host" and "/\t/host"
 * as another host), that stays on `origin` once resolved and that is not the login page itself.
 * Anything else gives null, and the caller opens the dashboard.
 */
export function safeCallbackPath(callback: string | null | undefined, origin: string): string | null {
  if (typeof callback !== "string" || !callback.startsWith("/") || callback.startsWith("//")) return null;
  // biome-ignore lint/suspicious/noControlCharactersInRegex: control characters are what is refused
  if (/[\\\u0000-\u001f\u007f]/.test(callback)) return null;
  if (callback.includes("/login")) return null;
  let base: URL;
  let target: URL;
  try {
    base = new URL(origin);
    target = new URL(callback, base);
  } catch {
    return null;
  }
  // Compared by scheme and host: the window's own scheme has no web origin to compare.
  if (target.protocol !== base.protocol || target.host !== base.host) return null;
  if (target.pathname.includes("/login")) return null;
  return `${target.pathname}${target.search}${target.hash}`;
}
