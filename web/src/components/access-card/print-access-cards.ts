import { failureMessage, pageFontFaces, printDocument, schoolLinesOf } from "@/lib/printing";
import { readSession } from "@/lib/session";
import { type CardRole, type CardUser, qrPayload, resolveCardKey } from "./card-key";
import { accessCardsDocument, type PrintedCard } from "./cards-document";
import { qrImageForPrint } from "./qr-image";

export type PrintCardsResult<Key> =
  { success: true; scannerAccess: Key; qrData: Key } | { success: false; error: string };

export const logoPath = "/apple-touch-icon.png";
const printedFaces = ["Inter Variable", "Cairo Variable"];

/** A photo that did not load leaves the initials under it showing. */
function dropFailedPhotos(written: Document): void {
  for (const photo of Array.from(written.querySelectorAll<HTMLImageElement>("img[data-photo]"))) {
    if (!photo.complete || photo.naturalWidth === 0) photo.remove();
  }
}

export async function printAccessCards(users: CardUser, role: CardRole): Promise<PrintCardsResult<string>>;
export async function printAccessCards(
  users: readonly CardUser[],
  role: CardRole,
): Promise<PrintCardsResult<string[]>>;
/** Prints the cards of one person or of a list, eight to an A4 page, through a hidden frame. */
export async function printAccessCards(
  users: CardUser | readonly CardUser[],
  role: CardRole,
): Promise<PrintCardsResult<string | string[]>> {
  const list: readonly CardUser[] = Array.isArray(users) ? users : [users as CardUser];
  try {
    const cards: PrintedCard[] = await Promise.all(
      list.map(async (user) => {
        const cardKey = resolveCardKey(user);
        return { user, cardKey, qrImage: await qrImageForPrint(qrPayload(cardKey)) };
      }),
    );
    const printed = await printDocument({
      document: accessCardsDocument({
        cards,
        role,
        school: schoolLinesOf(readSession()),
        logoUrl: new URL(logoPath, window.location.origin).href,
        fontFaces: pageFontFaces(document, printedFaces),
      }),
      target: "frame",
      paper: "a4-portrait",
      prepare: dropFailedPhotos,
    });
    if (!printed.success) return printed;
    const keys = cards.map((entry) => entry.cardKey);
    const payloads = keys.map(qrPayload);
    return Array.isArray(users)
      ? { success: true, scannerAccess: keys, qrData: payloads }
      : { success: true, scannerAccess: keys[0] ?? "", qrData: payloads[0] ?? "" };
  } catch (error) {
    return { success: false, error: failureMessage(error) };
  }
}
