/** A version text as one integer: major × 1,000,000 + minor × 1,000 + patch; unreadable pieces count 0. */
export function parseVersion(version: string): number {
  const [major = 0, minor = 0, patch = 0] = version
    .split(".")
    .slice(0, 3)
    .map((piece) => (/^\d+$/.test(piece.trim()) ? Number.parseInt(piece, 10) : 0));
  return major * 1_000_000 + minor * 1_000 + patch;
}

/** The integer form back as "major.minor.patch" (2002008 gives 2.2.8). */
export function formatVersion(version: number): string {
  const n = Number.isFinite(version) ? Math.max(0, Math.trunc(version)) : 0;
  return [Math.floor(n / 1_000_000), Math.floor((n % 1_000_000) / 1_000), n % 1_000].join(".");
}
