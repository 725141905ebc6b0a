import type { PrintResult } from "@/lib/printing";
import { failureMessage, pageFontFaces, printDocument, schoolLinesOf } from "@/lib/printing";
import { readSession } from "@/lib/session";
import { type CalendarDocumentInput, calendarDocument } from "./calendar-document";

export const logoPath = "/apple-touch-icon.png";
const printedFaces = ["Inter Variable", "Cairo Variable"];

/** Prints the shown period through a hidden frame, with the school's lines of the signed-in account. */
export async function printCalendar(
  input: Omit<CalendarDocumentInput, "school" | "logoUrl" | "fontFaces">,
): Promise<PrintResult> {
  try {
    return await printDocument({
      document: calendarDocument({
        ...input,
        school: schoolLinesOf(readSession()),
        logoUrl: new URL(logoPath, window.location.origin).href,
        fontFaces: pageFontFaces(document, printedFaces),
      }),
      target: "frame",
      paper: "a4-portrait",
    });
  } catch (error) {
    return { success: false, error: failureMessage(error) };
  }
}
