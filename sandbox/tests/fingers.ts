import type { TemplateView } from "../src/attendance/template";
import { Random } from "../src/seed/random";

/** The minutiae a reader might find on one finger: `count` of them over a 300 × 400 capture. */
export function finger(seed: number, count = 40): TemplateView {
  const random = new Random(seed);
  return Array.from({ length: count }, () => ({
    x: random.between(20, 280),
    y: random.between(20, 380),
    theta: random.between(0, 359),
  }));
}

/**
 * The same finger placed again: turned by `rotation` degrees about the capture's centre and
 * shifted, each minutia off by a pixel or two and a few degrees, some missed and a few spurious.
 */
export function placedAgain(
  view: TemplateView,
  { rotation, shift, seed }: { rotation: number; shift: [number, number]; seed: number },
): TemplateView {
  const random = new Random(seed);
  const turn = (rotation * Math.PI) / 180;
  const [centreX, centreY] = [150, 200];
  const kept = view
    .filter(() => !random.chance(0.2))
    .map((minutia) => {
      const dx = minutia.x - centreX;
      const dy = minutia.y - centreY;
      return {
        x: Math.round(centreX + dx * Math.cos(turn) - dy * Math.sin(turn) + shift[0] + random.between(-2, 2)),
        y: Math.round(centreY + dx * Math.sin(turn) + dy * Math.cos(turn) + shift[1] + random.between(-2, 2)),
        theta: (((minutia.theta + rotation + random.between(-6, 6)) % 360) + 360) % 360,
      };
    });
  const spurious = Array.from({ length: 4 }, () => ({
    x: random.between(20, 280),
    y: random.between(20, 380),
    theta: random.between(0, 359),
  }));
  return random.sample([...kept, ...spurious], kept.length + spurious.length);
}
