import type { FingerName } from "@kelto/contract";

export type Hand = "left" | "right";

/** The catalogue key of each finger's label under "fingers". */
export const fingerLabelKey = {
  "left-thumb": "leftThumb",
  "left-index": "leftIndex",
  "left-middle": "leftMiddle",
  "left-ring": "leftRing",
  "left-little": "leftLittle",
  "right-thumb": "rightThumb",
  "right-index": "rightIndex",
  "right-middle": "rightMiddle",
  "right-ring": "rightRing",
  "right-little": "rightLittle",
} as const satisfies Record<FingerName, string>;

/** A finger of the hand picture, in the coordinates of its 118 × 164 box. */
export type FingerShape = {
  finger: FingerName;
  x: number;
  y: number;
  width: number;
  height: number;
  /** Degrees, clockwise, about the finger's centre. */
  rotation: number;
};

export const handBox = { width: 118, height: 164 } as const;
export const palm = { x: 10, y: 102, width: 82, height: 54, radius: 24 } as const;

const leftHand = [
  { part: "little", x: 12, y: 62, width: 15, height: 50, rotation: 0 },
  { part: "ring", x: 32, y: 42, width: 16, height: 70, rotation: 0 },
  { part: "middle", x: 52, y: 34, width: 16, height: 78, rotation: 0 },
  { part: "index", x: 72, y: 46, width: 16, height: 66, rotation: 0 },
  { part: "thumb", x: 92, y: 92, width: 15, height: 46, rotation: 38 },
] as const;

/** The left hand as drawn; the right hand is its mirror image. */
export function handShapes(hand: Hand): FingerShape[] {
  return leftHand.map(({ part, ...shape }) => {
    const finger = `${hand}-${part}` as FingerName;
    if (hand === "left") return { finger, ...shape };
    return {
      finger,
      ...shape,
      x: handBox.width - shape.x - shape.width,
      rotation: -shape.rotation,
    };
  });
}

/** The palm's x in the given hand's box. */
export function palmX(hand: Hand): number {
  return hand === "left" ? palm.x : handBox.width - palm.x - palm.width;
}
