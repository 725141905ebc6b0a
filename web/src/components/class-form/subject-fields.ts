/** The subject fields a class or subject is taught in; each is also its catalogue key. */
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
