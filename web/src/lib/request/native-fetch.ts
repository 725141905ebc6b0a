import { desktopShell } from "../desktop/shell";

/**
 * Fetch through the desktop program when the page runs inside it (the window's own fetch would
 * meet the program's content policy), else the browser's fetch. The program keeps no cookies for
 * the page, so `credentials` is not passed to it.
 */
export function nativeFetch(url: string, init: RequestInit = {}): Promise<Response> {
  const shellFetch = desktopShell()?.fetch;
  if (shellFetch === undefined) return fetch(url, init);
  const { credentials: _credentials, ...rest } = init;
  return shellFetch(url, rest);
}
