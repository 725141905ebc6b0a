import { describe, expect, it } from "vitest";
import { formatFileSize, formatOf, toneOf } from "./attachment-format";

describe("attachment format", () => {
  it.each([
    ["releve.xlsx", "XLSX", "green"],
    ["Scan.Carte.JPeG", "JPEG", "orange"],
    ["contrat.docx", "DOCX", "blue"],
    ["bulletin.pdf", "PDF", "red"],
    [undefined, "PDF", "red"],
    ["archive.zip", "ZIP", "grey"],
    ["sans-extension", "", "grey"],
  ])("%s shows %s in %s", (name, format, tone) => {
    expect(formatOf(name)).toBe(format);
    expect(toneOf(formatOf(name))).toBe(tone);
  });

  it.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1 KB"],
    [1_048_575, "1024 KB"],
    [1_048_576, "1.0 MB"],
    [5_400_000, "5.1 MB"],
    [undefined, "—"],
  ])("%s bytes read %s", (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });
});
