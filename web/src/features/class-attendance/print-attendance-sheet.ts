import { closeAfterPrinting } from "@/components/receipt";
import { type PrintResult, pageFontFaces, printDocument, schoolLinesOf } from "@/lib/printing";
import { readSession } from "@/lib/session";
import { attendanceSheetDocument, type SheetDocumentInput } from "./attendance-sheet-document";

const printedFaces = ["Inter Variable", "Cairo Variable"];

/** Prints the month's grid as one A4 landscape sheet, in a window of its own. */
export function printAttendanceSheet(
  input: Omit<SheetDocumentInput, "school" | "fontFaces">,
): Promise<PrintResult> {
  return printDocument({
    document: attendanceSheetDocument({
      ...input,
      school: schoolLinesOf(readSession()),
      fontFaces: pageFontFaces(document, printedFaces),
    }),
    target: "window",
    paper: "a4-landscape",
    prepare: closeAfterPrinting,
  });
}
