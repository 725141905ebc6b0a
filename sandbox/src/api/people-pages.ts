import { and, desc, eq, isNull, lt, or } from "drizzle-orm";
import type { Queries } from "../database/open";
import { type PersonKind, type PersonRow, people } from "../database/schema";
import type { Locale } from "../messages";
import { decodeCursor, encodeCursor } from "./notifications";
import { nameOrContactHolds } from "./person-search";
import { schoolTexts } from "./school-texts";

/**
 * The school's present people of one kind matching the keyword, newest first: those after the
 * cursor's position when given, and no more than `limit`.
 */
export function presentPeople(
  db: Queries,
  schoolId: string,
  kind: PersonKind,
  keyword = "",
  after?: Positioned,
  limit?: number,
): PersonRow[] {
  const query = db
    .select()
    .from(people)
    .where(
      and(
        eq(people.schoolId, schoolId),
        eq(people.kind, kind),
        isNull(people.leftAt),
        nameOrContactHolds(keyword),
        after === undefined
          ? undefined
          : or(
              lt(people.createdAt, after.createdAt),
              and(eq(people.createdAt, after.createdAt), lt(people.id, after.id)),
            ),
      ),
    )
    .orderBy(desc(people.createdAt), desc(people.id));
  return (limit === undefined ? query : query.limit(limit)).all();
}

/** One present person of the school of this kind, or undefined for any other id. */
export function presentPerson(db: Queries, schoolId: string, kind: PersonKind, id: string) {
  return db
    .select()
    .from(people)
    .where(
      and(eq(people.id, id), eq(people.schoolId, schoolId), eq(people.kind, kind), isNull(people.leftAt)),
    )
    .get();
}

interface Positioned {
  createdAt: number;
  id: string;
}

/**
 * The page of `rows` (newest first) after `cursor`, and the cursor of the next page, null after the
 * last. A cursor that is not one of ours is an error in the request's language.
 */
export function cursorPage<Row extends Positioned>(
  rows: readonly Row[],
  pagination: { cursor: string | null; numItems: number },
  locale: Locale,
): { page: Row[]; cursor: string | null } | { error: string } {
  let after: Positioned | undefined;
  if (pagination.cursor !== null) {
    after = decodeCursor(pagination.cursor);
    if (after === undefined) return { error: schoolTexts.cursorInvalid(locale) };
  }
  const start = after;
  const rest =
    start === undefined
      ? rows
      : rows.filter(
          (row) =>
            row.createdAt < start.createdAt || (row.createdAt === start.createdAt && row.id < start.id),
        );
  const page = rest.slice(0, pagination.numItems);
  const last = page.at(-1);
  return {
    page,
    cursor: rest.length > pagination.numItems && last !== undefined ? encodeCursor(last) : null,
  };
}
