// A scanner in keyboard mode: it types a card's text and Enter into the window, one key straight
// after the other, wherever the focus is.
import { controls, type Name, pressEscape, typeAsScanner } from "./controls";
import type { KeltoWindow } from "./kelto-window";

/**
 * Scans `text` until the outcome headed `outcome` shows, and gives the time of the scan that
 * showed it. A loaded machine may space the keys out as a person typing would, or lose one, and
 * the window then takes no scan or names no card: Escape closes whatever came instead, and the
 * card is shown again once the same text no longer counts as a repeat.
 */
export async function scanByWedge(kelto: KeltoWindow, text: string, outcome: Name): Promise<number> {
  for (let attempt = 1; ; attempt++) {
    const at = Date.now();
    await typeAsScanner(kelto, text);
    const shown = await controls(kelto)
      .waitShown("heading", outcome, 5000)
      .then(() => true)
      .catch(() => false);
    if (shown) return at;
    if (attempt === 6) throw new Error(`the scan of ${text} never showed "${String(outcome)}"`);
    await pressEscape(kelto);
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, at + 10_500 - Date.now())));
  }
}
