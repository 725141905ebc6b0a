// The words a teaching unit is described with; each value is also its catalogue key in `classes`.

export const levels = ["primaire", "cem", "lycee", "university", "general"] as const;
export type Level = (typeof levels)[number];

const yearsByLevel: Record<string, readonly string[]> = {
  primaire: ["1", "2", "3", "4", "5", "general"],
  cem: ["1", "2", "3", "4", "general"],
  lycee: ["1", "2", "3", "general"],
};

/** The academic years of a level; none before a level is chosen. */
export function yearsOf(level: string): readonly string[] {
  if (level === "") return [];
  return yearsByLevel[level] ?? ["general"];
}

export const allMajors = [
  "scientifiques",
  "litteraires",
  "mathematiques",
  "mathTechnique",
  "scientifique",
  "gestionEconomie",
  "languesEtrangeres",
  "lettresPhilosophie",
  "otherMajor",
] as const;

const majorsByYear: Record<string, readonly string[]> = {
  "1": allMajors.slice(0, 2),
  "2": allMajors.slice(2),
  "3": allMajors.slice(2),
};

/** The specializations the list can filter a year by: those of a lycee year, else none. */
export function specializationsOf(year: string): readonly string[] {
  return majorsByYear[year] ?? [];
}

/** The majors the editor offers: those of the chosen lycee year, otherwise all nine. */
export function majorsFor(level: string, year: string): readonly string[] {
  return level === "lycee" ? (majorsByYear[year] ?? allMajors) : allMajors;
}

/** The schedule's days by their stored index: "0" is Saturday. */
export const weekDays = [
  "saturday",
  "sunday",
  "monday",
  "tuesday",
  "wednesday",
  "thursday",
  "friday",
] as const;

export const unitColours = [
  "#5652a2",
  "#e74c3c",
  "#3498db",
  "#2ecc71",
  "#f39c12",
  "#9b59b6",
  "#1abc9c",
  "#e67e22",
  "#34495e",
  "#16a085",
  "#c0392b",
  "#2980b9",
] as const;
export const defaultColour = unitColours[0];

export const chargeModes = ["monthly", "sessional", "hourly", "elements"] as const;

/** The catalogue key of a year's text: `general`, `otherLevel` for "other", else `year1`..`year5`. */
export function yearKey(year: string): string {
  return year === "general" ? "general" : year === "other" ? "otherLevel" : `year${year}`;
}

/** Values are known catalogue keys only when they are in one of these lists. */
export function isKnown<Value extends string>(
  list: readonly Value[],
  value: string | null | undefined,
): value is Value {
  return typeof value === "string" && (list as readonly string[]).includes(value);
}
