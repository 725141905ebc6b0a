import type { PlatformPack } from "@kelto/contract";

/**
 * The platform's own packs, the same for every school. Schools that charge by payment mode offer
 * the public ones; schools that charge by fees buy the private premium packs for their students.
 */
export const platformPacks: readonly PlatformPack[] = [
  {
    _id: "pack-free",
    type: "free",
    title: "Kelto Free",
    description: "Timetable, attendance and marks in the family application.",
    duration: 1,
    price: 0,
    isPrivate: false,
  },
  {
    _id: "pack-basic-month",
    type: "basic",
    title: "Kelto Basic",
    description: "Messages with the teachers and homework reminders.",
    duration: 1,
    price: 300,
    isPrivate: false,
  },
  {
    _id: "pack-premium-term",
    type: "premium",
    title: "Kelto Premium",
    description: "Everything in Basic, with quizzes, course videos and progress reports.",
    duration: 3,
    price: 1200,
    isPrivate: false,
  },
  {
    _id: "pack-school-premium-year",
    type: "premium",
    title: "Kelto Premium École",
    description: "The premium features for a whole school year, bought by the school.",
    duration: 10,
    price: 3500,
    isPrivate: true,
  },
  {
    _id: "pack-school-basic-year",
    type: "basic",
    title: "Kelto Basic École",
    description: "Messages and reminders for a whole school year, bought by the school.",
    duration: 10,
    price: 1500,
    isPrivate: true,
  },
];

/** Whether a school that charges this way may buy the pack for a student. */
export function packAllowed(pack: PlatformPack, charges: "modes" | "elements" | "none"): boolean {
  if (charges === "elements") return pack.isPrivate && pack.type === "premium";
  if (charges === "modes") return !pack.isPrivate && pack.type !== "free";
  return false;
}
