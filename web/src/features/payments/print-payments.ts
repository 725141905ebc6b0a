import type { Receipt } from "@kelto/contract";
import { closeAfterPrinting, logoPath, printedSchoolOf } from "@/components/receipt";
import type { AppLocale } from "@/lib/app-config";
import { type PrintResult, pageFontFaces, printDocument } from "@/lib/printing";
import { readSession } from "@/lib/session";
import { type PaymentsDocumentTexts, paymentsDocument } from "./payments-document";

const printedFaces = ["Inter Variable", "Cairo Variable"];

/** Prints the chosen receipts as one A4 landscape list, in a window of its own. */
export function printPayments(
  receipts: readonly Receipt[],
  texts: PaymentsDocumentTexts,
  locale: AppLocale,
): Promise<PrintResult> {
  return printDocument({
    document: paymentsDocument({
      receipts,
      texts,
      school: printedSchoolOf(readSession()),
      locale,
      now: Date.now(),
      logoUrl: new URL(logoPath, window.location.origin).href,
      fontFaces: pageFontFaces(document, printedFaces),
    }),
    target: "window",
    paper: "a4-landscape",
    prepare: closeAfterPrinting,
  });
}
