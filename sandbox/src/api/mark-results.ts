import { and, eq, inArray } from "drizzle-orm";
import type { Queries } from "../database/open";
import { marks, markValues } from "../database/schema";

export const round2 = (value: number) => Math.round(value * 100) / 100;
export type Grade = number | "N/A";

export function mean(values: { value: number; weight: number }[]): Grade {
  const weight = values.reduce((sum, item) => sum + item.weight, 0);
  if (values.length === 0 || weight === 0) return "N/A";
  return round2(values.reduce((sum, item) => sum + item.value * item.weight, 0) / weight);
}

/**
 * A student's results in some classrooms, out of 20: per classroom and mark type the mean of the
 * graded marks, and the classroom's total weighted by the marks' coefficients.
 */
export function resultsOf(db: Queries, studentId: string, classroomIds: string[], semester?: number) {
  const rows =
    classroomIds.length === 0
      ? []
      : db
          .select({
            classroomId: marks.classroomId,
            type: marks.type,
            coefficient: marks.coefficient,
            maxValue: marks.maxValue,
            value: markValues.value,
          })
          .from(marks)
          .innerJoin(markValues, and(eq(markValues.markId, marks.id), eq(markValues.studentId, studentId)))
          .where(
            and(
              inArray(marks.classroomId, classroomIds),
              semester === undefined ? undefined : eq(marks.semester, semester),
            ),
          )
          .all();
  type Weighted = { value: number; weight: number };
  const byClassroom = new Map<
    string,
    { grades: Map<string, Weighted[]>; coefficients: Map<string, number>; all: Weighted[] }
  >();
  for (const row of rows) {
    const entry = byClassroom.get(row.classroomId) ?? {
      grades: new Map<string, Weighted[]>(),
      coefficients: new Map<string, number>(),
      all: [] as Weighted[],
    };
    byClassroom.set(row.classroomId, entry);
    const list: Weighted[] = entry.grades.get(row.type) ?? [];
    entry.grades.set(row.type, list);
    entry.coefficients.set(row.type, (entry.coefficients.get(row.type) ?? 0) + row.coefficient);
    if (row.value === null || row.maxValue <= 0) continue;
    const scaled = { value: (row.value / row.maxValue) * 20, weight: row.coefficient };
    list.push(scaled);
    entry.all.push(scaled);
  }
  return (classroomId: string) => {
    const entry = byClassroom.get(classroomId);
    const grades: Record<string, { value: Grade; coefficient: number }> = {};
    for (const [type, list] of entry?.grades ?? []) {
      grades[type] = {
        value: mean(list.map((item) => ({ ...item, weight: 1 }))),
        coefficient: entry?.coefficients.get(type) ?? 1,
      };
    }
    return { grades, total: mean(entry?.all ?? []) };
  };
}
