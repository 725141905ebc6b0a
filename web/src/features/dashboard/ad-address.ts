import { openAddress } from "@/lib/safe-address";

/** True for an absolute http or https address: the only kind an ad may lead to. */
export function isAdAddress(action: unknown): action is string {
  if (typeof action !== "string") return false;
  try {
    const { protocol } = new URL(action.trim());
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}

/**
 * Opens an ad's address in the user's browser, never in the window itself, and only when it is a
 * web address. Resolves to whether it was opened.
 */
export async function openAd(action: unknown): Promise<boolean> {
  if (!isAdAddress(action)) return false;
  return openAddress(action);
}
