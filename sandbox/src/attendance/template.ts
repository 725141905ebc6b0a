/**
 * A minutia in the reader's convention: x from the left edge, y up from the bottom edge, and the
 * direction in whole degrees counter-clockwise from the x axis.
 */
export interface Minutia {
  x: number;
  y: number;
  theta: number;
}

/** The minutiae of one capture. */
export type TemplateView = Minutia[];

// Far above what a reader's capture gives, low enough that matching one template stays quick.
const largestViewCount = 16;
const largestMinutiaCount = 255;
const base64 = /^[A-Za-z0-9+/]*={0,2}$/;

/**
 * Reads an "nbis-1" template: a little-endian view count, then per view a minutia count and that
 * many (x, y, theta) triples of signed 32-bit integers. Undefined when the text is not exactly that.
 */
export function parseTemplate(text: string): TemplateView[] | undefined {
  const trimmed = text.trim();
  if (trimmed.length % 4 !== 0 || !base64.test(trimmed)) return undefined;
  const bytes = Buffer.from(trimmed, "base64");
  if (bytes.length < 4) return undefined;
  const viewCount = bytes.readUInt32LE(0);
  if (viewCount < 1 || viewCount > largestViewCount) return undefined;
  const views: TemplateView[] = [];
  let offset = 4;
  for (let view = 0; view < viewCount; view++) {
    if (offset + 4 > bytes.length) return undefined;
    const count = bytes.readUInt32LE(offset);
    offset += 4;
    if (count < 1 || count > largestMinutiaCount || offset + count * 12 > bytes.length) return undefined;
    const minutiae: TemplateView = [];
    for (let index = 0; index < count; index++, offset += 12) {
      const theta = bytes.readInt32LE(offset + 8);
      if (theta < 0 || theta > 359) return undefined;
      minutiae.push({ x: bytes.readInt32LE(offset), y: bytes.readInt32LE(offset + 4), theta });
    }
    views.push(minutiae);
  }
  return offset === bytes.length ? views : undefined;
}

/** Writes views in the same form: what the desktop program sends. */
export function encodeTemplate(views: readonly TemplateView[]): string {
  const size = 4 + views.reduce((sum, view) => sum + 4 + view.length * 12, 0);
  const bytes = Buffer.alloc(size);
  bytes.writeUInt32LE(views.length, 0);
  let offset = 4;
  for (const view of views) {
    bytes.writeUInt32LE(view.length, offset);
    offset += 4;
    for (const minutia of view) {
      bytes.writeInt32LE(minutia.x, offset);
      bytes.writeInt32LE(minutia.y, offset + 4);
      bytes.writeInt32LE(minutia.theta, offset + 8);
      offset += 12;
    }
  }
  return bytes.toString("base64");
}
