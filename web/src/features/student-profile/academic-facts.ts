import type { AcademicInfo } from "@kelto/contract";

export const middleDot = " · ";

/** The distinct non-empty values in their first order, joined by a middle dot; "—" when none. */
export function distinctJoined(values: readonly (string | null | undefined)[]): string {
  const kept = [...new Set(values.map((value) => (value ?? "").trim()).filter((value) => value !== ""))];
  return kept.length === 0 ? "—" : kept.join(middleDot);
}

type Total = number | "N/A" | null | undefined;

/** A total that counts: a number, not null, not "N/A". */
export const isGrade = (total: Total): total is number => typeof total === "number" && Number.isFinite(total);

/** The mean of the classes' totals that are numbers, to two decimals; "N/A" without any. */
export function gpaOf(classrooms: NonNullable<AcademicInfo["classrooms"]>): number | "N/A" {
  const totals = classrooms.map((classroom) => classroom.total).filter(isGrade);
  if (totals.length === 0) return "N/A";
  return Math.round((totals.reduce((sum, total) => sum + total, 0) / totals.length) * 100) / 100;
}

/** "13.75 / 20", or the text for no grade. */
export function outOfTwenty(total: Total, none: string): string {
  return isGrade(total) ? `${total} / 20` : none;
}
