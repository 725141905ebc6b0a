import { alert } from "@/lib/alerts";
import { pageFontFaces, printDocument } from "@/lib/printing";
import type { SheetColumn } from "./mark-rules";
import { type SheetTexts, sheetDocument } from "./sheet-document";
import type { SheetRow } from "./use-marks-sheet";

/** Prints a sheet's loaded rows from a new window, on landscape A4; a failure is told. */
export async function printSheet(options: {
  title: string;
  semester: number;
  rows: readonly SheetRow[];
  columns: readonly SheetColumn[];
  texts: SheetTexts;
  locale: string;
}): Promise<void> {
  const faces = pageFontFaces(document, ["Inter Variable"]);
  const { document: printout } = sheetDocument({ ...options, today: new Date(), faces });
  const printed = await printDocument({ document: printout, target: "window", paper: "a4-landscape" });
  if (!printed.success) alert({ status: "error", message: printed.error, position: "top-center" });
}
