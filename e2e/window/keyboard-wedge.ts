// A scanner in keyboard mode: it types a card's text and Enter into the window, one key straight
// after the other, wherever the focus is.
import { controls, type Name } from "./controls";
import type { KeltoWindow } from "./kelto-window";

const enterKey = "\uE007";
const escapeKey = "\uE00C";

async function keys(kelto: KeltoWindow, values: string[]): Promise<void> {
  const actions = values.flatMap((value) => [
    { type: "keyDown" as const, value },
    { type: "keyUp" as const, value },
  ]);
  await kelto.client.performActions([{ type: "key", id: "wedge", actions }]);
  await kelto.client.releaseActions();
}

/**
 * Scans `text` until the outcome headed `outcome` shows. A loaded machine may space the keys out as
 * a person typing would, and the window then takes no scan: Escape closes whatever came instead,
 * and the card is shown again once the same text no longer counts as a repeat.
 */
export async function scanByWedge(kelto: KeltoWindow, text: string, outcome: Name): Promise<void> {
  for (let attempt = 1; ; attempt++) {
    const at = Date.now();
    await keys(kelto, [...text, enterKey]);
    const shown = await controls(kelto)
      .waitShown("heading", outcome, 5000)
      .then(() => true)
      .catch(() => false);
    if (shown) return;
    if (attempt === 4) throw new Error(`the scan of ${text} never showed "${String(outcome)}"`);
    await keys(kelto, [escapeKey]);
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, at + 10_500 - Date.now())));
  }
}
