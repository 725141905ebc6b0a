/** The subject fields a class or subject is taught in. */
export const subjectFields = [
  "arabic",
  "french",
  "english",
  "mathematics",
  "physics",
  "chemistry",
  "naturalSciences",
  "islamicStudies",
  "historyGeography",
  "philosophy",
  "civilEducation",
  "physicalEducation",
  "music",
  "art",
  "technology",
  "informatics",
  "otherSubject",
] as const;
export type SubjectField = (typeof subjectFields)[number];

export const isSubjectField = (value: string): value is SubjectField =>
  (subjectFields as readonly string[]).includes(value);

/** The options whose text holds the typed text, compared in lower case. */
export function matchingFields(search: string, textOf: (field: SubjectField) => string): SubjectField[] {
  const wanted = search.trim().toLowerCase();
  return subjectFields.filter((field) => textOf(field).toLowerCase().includes(wanted));
}
