const kibibyte = 1_024;
const mebibyte = 1_048_576;

/** A byte count the way the update screen shows it: 512B, 2KB, 5.0MB, with no blank before the unit. */
export function formatBytes(bytes: number): string {
  const n = Number.isFinite(bytes) ? Math.max(0, bytes) : 0;
  if (n < kibibyte) return `${Math.round(n)}B`;
  if (n < mebibyte) return `${Math.round(n / kibibyte)}KB`;
  return `${(n / mebibyte).toFixed(1)}MB`;
}
