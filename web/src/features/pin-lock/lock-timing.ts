/** How long a correct PIN keeps protected content open. */
export const unlockDurationMs = 900_000;
export const unlockCookieMaxAgeSeconds = unlockDurationMs / 1000;
export const pinLength = 4;

/**
 * The end of the unlock that a page load inherits: the largest of the stored values that are numbers,
 * or null when there is none or it has passed. Either store may be stale or damaged, so the later
 * end wins and anything unreadable is ignored.
 */
export function restoredUnlockEnd(storedValues: readonly (string | null)[], now: number): number | null {
  const ends = storedValues
    .filter((value): value is string => value !== null && value.trim() !== "")
    .map(Number)
    .filter(Number.isFinite);
  if (ends.length === 0) return null;
  const latest = Math.max(...ends);
  return latest > now ? latest : null;
}
