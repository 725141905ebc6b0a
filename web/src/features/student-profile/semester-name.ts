import type { AppLocale } from "@/lib/app-config";

/** "1st Semester", "2e Trimestre", "الفصل 1": the word depends on how many periods the year has. */
export function semesterName(
  number: number,
  count: number,
  locale: AppLocale,
  words: { semester: string; trimester: string },
): string {
  const word = count <= 2 ? words.semester : words.trimester;
  if (locale === "ar") return `${word} ${number}`;
  if (locale === "fr") return `${number === 1 ? "1er" : `${number}e`} ${word}`;
  const suffix = number === 1 ? "st" : number === 2 ? "nd" : number === 3 ? "rd" : "th";
  return `${number}${suffix} ${word}`;
}
