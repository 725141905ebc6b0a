/** The format of a file by the extension of its name, in capitals; "PDF" for a file without a name. */
export function formatOf(fileName: string | undefined): string {
  if (fileName === undefined || fileName.trim() === "") return "PDF";
  const dot = fileName.lastIndexOf(".");
  return dot < 0 || dot === fileName.length - 1 ? "" : fileName.slice(dot + 1).toUpperCase();
}

export type FormatTone = "red" | "blue" | "orange" | "green" | "grey";

const tones: Record<string, FormatTone> = {
  PDF: "red",
  DOC: "blue",
  DOCX: "blue",
  PNG: "orange",
  JPG: "orange",
  JPEG: "orange",
  XLS: "green",
  XLSX: "green",
};

export function toneOf(format: string): FormatTone {
  return tones[format] ?? "grey";
}

/** 512 B, 3 KB, 1.5 MB; "—" without a size. */
export function formatFileSize(bytes: number | undefined | null): string {
  if (typeof bytes !== "number" || !Number.isFinite(bytes) || bytes < 0) return "—";
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1_048_576) return `${Math.round(bytes / 1024)} KB`;
  return `${(bytes / 1_048_576).toFixed(1)} MB`;
}
