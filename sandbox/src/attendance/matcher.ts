import type { Minutia, TemplateView } from "./template";

/** How far a minutia may lie from its partner once aligned: pixels, and degrees of direction. */
export const distanceTolerance = 14;
export const angleTolerance = 22;

/**
 * Two views are the same finger when this many minutiae pair up, and they are at least this share
 * of the smaller view. Chance alignments of different fingers pair up a handful at most.
 */
export const minimumPairs = 9;
export const minimumShare = 0.4;

const radians = Math.PI / 180;

/** The difference of two directions in degrees, 0 to 180. */
function angleBetween(first: number, second: number): number {
  const difference = Math.abs(first - second) % 360;
  return difference > 180 ? 360 - difference : difference;
}

/**
 * How many minutiae of `probe` pair up with those of `gallery` under the best alignment. Each pair
 * of minutiae, one from each view, proposes an alignment: the rotation that turns the one's
 * direction into the other's, then the shift that lays the one on the other. Under each, every
 * probe minutia takes the nearest free gallery minutia within the tolerances.
 */
export function pairedMinutiae(probe: TemplateView, gallery: TemplateView): number {
  let best = 0;
  const taken = new Uint8Array(gallery.length);
  for (const anchor of probe) {
    for (const partner of gallery) {
      const rotation = partner.theta - anchor.theta;
      const cos = Math.cos(rotation * radians);
      const sin = Math.sin(rotation * radians);
      taken.fill(0);
      let pairs = 0;
      for (const minutia of probe) {
        const dx = minutia.x - anchor.x;
        const dy = minutia.y - anchor.y;
        const x = partner.x + dx * cos - dy * sin;
        const y = partner.y + dx * sin + dy * cos;
        const theta = minutia.theta + rotation;
        const nearest = nearestFree(gallery, taken, x, y, theta);
        if (nearest >= 0) {
          taken[nearest] = 1;
          pairs++;
        }
      }
      if (pairs > best) best = pairs;
    }
  }
  return best;
}

function nearestFree(gallery: TemplateView, taken: Uint8Array, x: number, y: number, theta: number): number {
  let nearest = -1;
  let nearestDistance = distanceTolerance * distanceTolerance;
  gallery.forEach((candidate: Minutia, index) => {
    if (taken[index] === 1) return;
    const distance = (candidate.x - x) ** 2 + (candidate.y - y) ** 2;
    if (distance > nearestDistance) return;
    if (angleBetween(candidate.theta, theta) > angleTolerance) return;
    nearest = index;
    nearestDistance = distance;
  });
  return nearest;
}

/** The score of the best pairing of any view of one template with any of the other; 0 below the threshold. */
export function matchScore(probe: readonly TemplateView[], gallery: readonly TemplateView[]): number {
  let best = 0;
  for (const probeView of probe) {
    for (const galleryView of gallery) {
      const pairs = pairedMinutiae(probeView, galleryView);
      const needed = Math.max(
        minimumPairs,
        Math.ceil(minimumShare * Math.min(probeView.length, galleryView.length)),
      );
      if (pairs >= needed && pairs > best) best = pairs;
    }
  }
  return best;
}

/** The candidate whose template matches the probe best, or undefined when none matches. */
export function bestMatch<Candidate extends { views: readonly TemplateView[] }>(
  probe: readonly TemplateView[],
  candidates: readonly Candidate[],
): Candidate | undefined {
  let best: Candidate | undefined;
  let bestScore = 0;
  for (const candidate of candidates) {
    const score = matchScore(probe, candidate.views);
    if (score > bestScore) {
      best = candidate;
      bestScore = score;
    }
  }
  return best;
}
