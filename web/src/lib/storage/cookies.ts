/** Cookies of the page's own origin, read and written without ever throwing. */

export function readCookie(name: string): string | null {
  try {
    if (typeof document === "undefined") return null;
    const prefix = `${encodeURIComponent(name)}=`;
    for (const part of document.cookie.split(";")) {
      const entry = part.trim();
      // A removed cookie can linger with an empty value until the page reloads.
      if (entry.startsWith(prefix)) return decodeURIComponent(entry.slice(prefix.length)) || null;
    }
    return null;
  } catch {
    return null;
  }
}

/**
 * The assignment that stores one cookie for the whole site. A page served over https marks it
 * `Secure`, so the token never travels over plain http.
 */
export function cookieText(name: string, value: string, maxAgeSeconds: number, secure: boolean): string {
  const maxAge = Math.max(0, Math.floor(maxAgeSeconds));
  const text = `${encodeURIComponent(name)}=${encodeURIComponent(value)}; path=/; max-age=${maxAge}; SameSite=Lax`;
  return secure ? `${text}; Secure` : text;
}

export function writeCookie(name: string, value: string, maxAgeSeconds: number): void {
  try {
    if (typeof document === "undefined") return;
    const secure = window.location.protocol === "https:";
    // biome-ignore lint/suspicious/noDocumentCookie: the Cookie Store API is asynchronous and WebKit lacks it
    document.cookie = cookieText(name, value, maxAgeSeconds, secure);
  } catch {
    // A refused cookie is a setting not kept, nothing more.
  }
}

export function removeCookie(name: string): void {
  writeCookie(name, "", 0);
}
