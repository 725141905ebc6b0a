import type { ClassroomUnit, GroupUnit } from "@kelto/contract";
import type { UnitKind } from "@/lib/class-unit";

export type ClassUnit = ClassroomUnit | GroupUnit;

const weekDays = ["0", "1", "2", "3", "4", "5", "6"] as const;
export type WeekDay = (typeof weekDays)[number];

// Some stored timetables name the day in English; the schedule counts from Saturday.
const englishDays: Record<string, WeekDay> = {
  saturday: "0",
  sunday: "1",
  monday: "2",
  tuesday: "3",
  wednesday: "4",
  thursday: "5",
  friday: "6",
};

/** The schedule's day "0" (Saturday) to "6" (Friday) of a stored day, or undefined when unknown. */
export function weekDayOf(day: string): WeekDay | undefined {
  const trimmed = day.trim();
  return weekDays.find((known) => known === trimmed) ?? englishDays[trimmed.toLowerCase()];
}

/** The word after a pack's period: what the unit's mode counts in. */
export function periodUnitOf(mode: string | null | undefined): "months" | "sessions" | "hours" {
  if (mode === "monthly") return "months";
  if (mode === "hourly") return "hours";
  return "sessions";
}

export type DetailKey =
  "teacher" | "level" | "major" | "field" | "majors" | "academicYear" | "maxStudents" | "location";

const isClassroom = (unit: ClassUnit, kind: UnitKind): unit is ClassroomUnit => kind === "classroom";

/** The "Details" entries of a unit that have a value, in their order on screen. */
export function detailEntries(
  unit: ClassUnit,
  kind: UnitKind,
  texts: Record<"field" | "level" | "major" | "year", (value: string) => string>,
): { key: DetailKey; value: string }[] {
  const entries: [DetailKey, string | null | undefined][] = [];
  const shown = (value: string | null | undefined, text: (value: string) => string) =>
    value ? text(value) : "";
  entries.push([
    "teacher",
    isClassroom(unit, kind) && unit.teacher ? `${unit.teacher.name} ${unit.teacher.last}`.trim() : "",
  ]);
  entries.push(["level", shown(unit.level, texts.level)]);
  if (isClassroom(unit, kind)) {
    entries.push(["field", shown(unit.field, texts.field)]);
    entries.push(["majors", (unit.majors ?? []).map(texts.major).join(", ")]);
  } else {
    entries.push(["major", shown((unit as GroupUnit).major, texts.major)]);
  }
  entries.push(["academicYear", shown(unit.academicYear, texts.year)]);
  entries.push(["maxStudents", unit.maxStudents == null ? "" : String(unit.maxStudents)]);
  const location = (unit as ClassroomUnit).location;
  entries.push(["location", [location?.commune, location?.wilaya].filter(Boolean).join(", ")]);
  return entries
    .filter((entry): entry is [DetailKey, string] => typeof entry[1] === "string" && entry[1].trim() !== "")
    .map(([key, value]) => ({ key, value }));
}
