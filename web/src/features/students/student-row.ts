import type { StudentRow } from "@kelto/contract";

export type { StudentRow };

/** A student's card key as sent: a text, or an object holding one. */
export function cardKeyText(student: Pick<StudentRow, "cardKey">): string | undefined {
  const key = student.cardKey;
  return typeof key === "string" ? key : key?.cardKey;
}

/** The row with a card key given since the list was read, so a printed card always opens the door. */
export function withCardKey(student: StudentRow, issued: ReadonlyMap<string, string>): StudentRow {
  const cardKey = issued.get(student._id);
  return cardKey === undefined ? student : { ...student, cardKey };
}
