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
  fieldText: (field: string) => string,
): { key: DetailKey; value: string }[] {
  const entries: [DetailKey, string | null | undefined][] = [];
  if (isClassroom(unit, kind)) {
    const teacher = unit.teacher;
    entries.push(["teacher", teacher ? `${teacher.name} ${teacher.last}`.trim() : ""]);
    entries.push(["level", unit.level]);
    entries.push(["field", unit.field ? fieldText(unit.field) : ""]);
    entries.push(["majors", (unit.majors ?? []).join(", ")]);
  } else {
    entries.push(["level", unit.level]);
    entries.push(["major", (unit as GroupUnit).major]);
  }
  entries.push(["academicYear", unit.academicYear]);
  entries.push(["maxStudents", unit.maxStudents == null ? "" : String(unit.maxStudents)]);
  const location = (unit as ClassroomUnit).location;
  entries.push(["location", [location?.commune, location?.wilaya].filter(Boolean).join(", ")]);
  return entries
    .filter((entry): entry is [DetailKey, string] => typeof entry[1] === "string" && entry[1].trim() !== "")
    .map(([key, value]) => ({ key, value }));
}
