import type { Receipt } from "@kelto/contract";
import type { AppLocale } from "@/lib/app-config";
import { type PrintResult, pageFontFaces, printDocument } from "@/lib/printing";
import { readSession } from "@/lib/session";
import { printedSchoolOf, receiptDocument } from "./receipt-document";
import { paymentsReading, type ReceiptReading, type ReceiptTexts, receiptView } from "./receipt-view";

/** The program's logo, served from the interface's own files. */
export const logoPath = "/apple-touch-icon.png";
const printedFaces = ["Inter Variable", "Cairo Variable"];

/**
 * Whether a printout failed for a reason worth telling: a window that the web view refused to open
 * (a pop-up blocker) is skipped silently.
 */
export function printFailureWorthTelling(result: PrintResult): result is { success: false; error: string } {
  return !result.success && result.error !== "Unable to open print window.";
}

/** A written window closes itself once its print dialog is done with. */
export function closeAfterPrinting(written: Document): void {
  const printed = written.defaultView;
  printed?.addEventListener("afterprint", () => printed.close(), { once: true });
}

/** Prints one receipt as a till receipt, in a window of its own. */
export function printReceipt(
  receipt: Receipt,
  options: { texts: ReceiptTexts; locale: AppLocale; reading?: ReceiptReading },
): Promise<PrintResult> {
  const { texts, locale } = options;
  return printDocument({
    document: receiptDocument({
      view: receiptView(receipt, texts, locale, options.reading ?? paymentsReading),
      school: printedSchoolOf(readSession()),
      schoolFallback: texts.schoolFallback,
      labels: {
        sender: texts.sender,
        receiver: texts.receiver,
        note: texts.note,
        platform: texts.platform,
        documentTitle: texts.documentTitle,
      },
      currency: texts.currency,
      logoUrl: new URL(logoPath, window.location.origin).href,
      fontFaces: pageFontFaces(document, printedFaces),
      direction: locale === "ar" ? "rtl" : "ltr",
      lang: locale,
    }),
    target: "window",
    paper: "till-80mm",
    prepare: closeAfterPrinting,
  });
}
