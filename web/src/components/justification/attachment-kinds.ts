import type { AttendanceAttachment } from "@kelto/contract";

/** An attachment as the viewer shows it, whatever form it came in. */
export type ShownAttachment = {
  url: string;
  title: string;
  kind: "image" | "video" | "file";
  /** The title's extension in capitals, "FILE" without one. */
  format: string;
  size: number | null;
};

const imageEnding = /\.(jpe?g|png|gif|webp|bmp|svg)(\?.*)?$/i;
const videoEnding = /\.(mp4|webm|ogg|mov|avi|mkv)(\?.*)?$/i;

function endsLike(pattern: RegExp, ...names: (string | null | undefined)[]): boolean {
  return names.some((name) => typeof name === "string" && pattern.test(name));
}

function formatOf(title: string): string {
  const dot = title.lastIndexOf(".");
  if (dot <= 0 || dot === title.length - 1) return "FILE";
  return title.slice(dot + 1).toUpperCase();
}

/** Reads one attachment: a bare address counts as a file titled "File" (the caller's fallback text). */
export function shownAttachment(entry: AttendanceAttachment, fileFallback: string): ShownAttachment | null {
  if (typeof entry === "string") {
    if (entry.trim() === "") return null;
    const kind = endsLike(imageEnding, entry) ? "image" : endsLike(videoEnding, entry) ? "video" : "file";
    return { url: entry, title: fileFallback, kind, format: "FILE", size: null };
  }
  if (typeof entry.url !== "string" || entry.url.trim() === "") return null;
  const title = entry.title?.trim() || entry.name?.trim() || fileFallback;
  const type = entry.type ?? "";
  const kind =
    type === "image" || type === "gif" || endsLike(imageEnding, entry.title, entry.name, entry.url)
      ? "image"
      : type === "video" || endsLike(videoEnding, entry.title, entry.name, entry.url)
        ? "video"
        : "file";
  return { url: entry.url, title, kind, format: formatOf(title), size: entry.size ?? null };
}

const kibibyte = 1024;
const mebibyte = 1024 * 1024;

/** "512 B", "3 KB", "1.5 MB"; "—" when the size is not known. */
export function attachmentSize(size: number | null): string {
  if (size === null || !Number.isFinite(size) || size < 0) return "—";
  if (size < kibibyte) return `${size} B`;
  if (size < mebibyte) return `${Math.round(size / kibibyte)} KB`;
  return `${(size / mebibyte).toFixed(1)} MB`;
}

/** The viewer's neighbour, wrapping at both ends. */
export function wrapIndex(index: number, step: number, count: number): number {
  if (count === 0) return 0;
  return (((index + step) % count) + count) % count;
}
