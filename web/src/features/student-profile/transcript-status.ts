import type { ClassMarks, SemesterMarks } from "@kelto/contract";

export type TranscriptStatus = "loading" | "empty" | "partial" | "full";

type Value = number | "N/A" | null | undefined;
const hasValue = (value: Value) => typeof value === "number" && Number.isFinite(value);

/** A semester is full when every class is exempted or has a grade, partial when some are. */
export function semesterStatus(semester: SemesterMarks | undefined, loaded: boolean): TranscriptStatus {
  if (!loaded) return "loading";
  const classes = semester?.classrooms ?? [];
  if (classes.length === 0) return "empty";
  const done = classes.filter(
    (entry) => entry.exempted === true || Object.values(entry.grades).some((grade) => hasValue(grade.value)),
  ).length;
  if (done === classes.length) return "full";
  return done > 0 ? "partial" : "empty";
}

/** Over semesters 1 to `count`: full when all are, empty when all are empty or loading. */
export function fullTranscriptStatus(statuses: readonly TranscriptStatus[]): TranscriptStatus {
  if (statuses.length > 0 && statuses.every((status) => status === "full")) return "full";
  if (statuses.every((status) => status === "empty" || status === "loading")) return "empty";
  return "partial";
}

/** A class of a flat school: empty without marks or grades, full when every grade has a value. */
export function classStatus(entry: ClassMarks | undefined): TranscriptStatus {
  const grades = Object.values(entry?.grades ?? {});
  if (grades.length === 0) return "empty";
  const valued = grades.filter((grade) => hasValue(grade.value)).length;
  if (valued === grades.length) return "full";
  return valued > 0 ? "partial" : "empty";
}
