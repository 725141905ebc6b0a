import { yearKey } from "./vocabulary";

/** Catalogue texts of namespace `classes`, by key. */
export type ClassTexts = (key: string) => string;

const joined = (parts: string[]) => parts.filter((part) => part !== "").join(" - ");

/** A classroom's title from its field, level and year, as long as the user has not typed one. */
export function classroomTitle(
  form: { field: string; level: string; academicYear: string },
  texts: ClassTexts,
): string {
  return joined([
    form.field === "" ? "" : texts(form.field),
    form.level === "" ? "" : texts(form.level),
    form.academicYear === "" ? "" : texts(yearKey(form.academicYear)),
  ]);
}

/** A group's title from its major, level and year; only schools with academic framing get one. */
export function groupTitle(
  form: { major: string; level: string; academicYear: string },
  texts: ClassTexts,
): string {
  return joined([
    form.major === "" ? "" : texts(form.major),
    form.level === "" ? "" : texts(form.level),
    form.academicYear === "" ? "" : texts(yearKey(form.academicYear)),
  ]);
}
