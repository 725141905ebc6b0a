import { getDesktopBridge } from "./desktop/bridge";

const openable = new Set(["http:", "https:", "mailto:"]);

/** True for an absolute http, https or mailto address: the only kinds the interface opens. */
export function isOpenableAddress(url: unknown): url is string {
  if (typeof url !== "string") return false;
  try {
    return openable.has(new URL(url.trim()).protocol);
  } catch {
    return false;
  }
}

/**
 * Opens an address that came from the server or a user, if it is one of the safe kinds: a web link
 * through the program in the desktop (the user's browser), else in a new browsing context without an
 * opener. The program opens only web links itself; a mail link is followed like a clicked one, which
 * the window hands to the system while the page stays.
 * Resolves to false for an address it refused.
 */
export async function openAddress(url: unknown): Promise<boolean> {
  if (!isOpenableAddress(url)) return false;
  const address = url.trim();
  const bridge = getDesktopBridge();
  if (!bridge.isAvailable) window.open(address, "_blank", "noopener");
  else if (new URL(address).protocol !== "mailto:") await bridge.openExternal(address);
  else followLink(address);
  return true;
}

function followLink(address: string): void {
  const link = document.createElement("a");
  link.href = address;
  link.click();
}
