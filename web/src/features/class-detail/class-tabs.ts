import type { UnitKind } from "@/lib/class-unit";

/** The class page's tabs, in the order they are shown. */
export const classTabs = [
  "posts",
  "homeworks",
  "students",
  "marks",
  "attendance",
  "subjects",
  "general",
] as const;
export type ClassTab = (typeof classTabs)[number];

/** The `type` query names a group; anything else is a classroom. */
export const unitKindOf = (type: string | null): UnitKind => (type === "group" ? "group" : "classroom");

/**
 * The tabs a unit offers. Subjects belong to groups; the students tab waits for the unit, and a
 * classroom of a group has none, since the group manages its students.
 */
export function offeredTabs(kind: UnitKind, unit: { isGrouped?: boolean | null } | undefined): ClassTab[] {
  return classTabs.filter((tab) => {
    if (tab === "subjects") return kind === "group";
    if (tab === "students") return unit !== undefined && unit.isGrouped !== true;
    return true;
  });
}

/** The tab the address asks for when the unit offers it, else the first. */
export function chosenTab(asked: string | null, offered: readonly ClassTab[]): ClassTab {
  return offered.find((tab) => tab === asked) ?? "posts";
}
