import { storageKeys } from "@/lib/storage";

/** The stored open state: only "true" and "false" mean anything. */
export function readStoredOpen(value: string | null): boolean | undefined {
  if (value === "true") return true;
  if (value === "false") return false;
  return undefined;
}

/** Ctrl+B, or Cmd+B on a Mac keyboard, shows or hides the sidebar. */
export function isToggleShortcut(event: Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey">): boolean {
  return event.key.toLowerCase() === "b" && (event.ctrlKey || event.metaKey);
}

export const sidebarStorageKey = storageKeys.sidebarState;
/** A week, for the cookie form of the key outside the desktop build. */
export const sidebarCookieMaxAge = 604_800;
export const mobileQuery = "(max-width: 767px)";
