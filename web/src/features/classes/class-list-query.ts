import type { CursorRequest } from "@/components/list";
import { levels, specializationsOf, yearsOf } from "./vocabulary";

export const classStatuses = ["notArchived", "all", "archived"] as const;
export type ClassStatus = (typeof classStatuses)[number];

export interface ClassListFilters {
  status: ClassStatus;
  level: string[];
  academicYear: string[];
  specialization: string[];
}

export const noClassFilters: ClassListFilters = {
  status: "all",
  level: [],
  academicYear: [],
  specialization: [],
};

const filterNames = ["level", "academicYear", "specialization"] as const;

/** The body of one page's read; a filter list is sent only when it holds a value. */
export function classListBody(
  { cursor, pageSize, search, filters }: CursorRequest<ClassListFilters>,
  fetchBy: { userType: string; userId?: string },
) {
  return {
    pagination: { cursor, numItems: pageSize },
    status: filters.status,
    fetchBy,
    keyword: search,
    filters: Object.fromEntries(
      filterNames.filter((name) => filters[name].length > 0).map((name) => [name, [...filters[name]]]),
    ),
  };
}

const union = (lists: readonly (readonly string[])[]) => [...new Set(lists.flat())];

/** The years the filter offers: those of the chosen levels, or of every level when none is chosen. */
export function yearChoices(chosenLevels: readonly string[]): string[] {
  return union((chosenLevels.length > 0 ? chosenLevels : levels).map(yearsOf));
}

/** The specializations the filter offers: those of the chosen years, or of the lycee years. */
export function specializationChoices(chosenYears: readonly string[]): string[] {
  return union((chosenYears.length > 0 ? chosenYears : ["1", "2", "3"]).map(specializationsOf));
}

const units = [
  ["second", 60],
  ["minute", 60],
  ["hour", 24],
  ["day", 30],
  ["month", 365 / 30],
] as const;

/** A time against now, in the unit its distance calls for, as the locale words it ("in 3 hours"). */
export function relativeTime(time: number, now: number, locale: string): string {
  let value = (time - now) / 1000;
  let unit: Intl.RelativeTimeFormatUnit = "year";
  let found = false;
  for (const [name, size] of units) {
    if (Math.abs(value) < size) {
      unit = name;
      found = true;
      break;
    }
    value /= size;
  }
  if (!found) value = (time - now) / (365 * 86_400_000);
  // Algerian Arabic writes its figures in Latin digits, as the rest of the page does.
  const formatLocale = locale === "ar" ? "ar-DZ" : locale;
  return new Intl.RelativeTimeFormat(formatLocale, { numeric: "auto" }).format(Math.round(value), unit);
}
