import { or, type SQL, sql } from "drizzle-orm";
import { people } from "../database/schema";

/** A LIKE pattern that finds `keyword` as typed: its own % and _ are not wildcards. */
export function containing(keyword: string): string {
  return `%${keyword.replace(/[\\%_]/g, (character) => `\\${character}`)}%`;
}

/** People whose name (either order), username or contacts hold the keyword; everyone for none. */
export function nameOrContactHolds(keyword: string): SQL | undefined {
  const words = keyword.trim();
  if (words === "") return undefined;
  const pattern = containing(words);
  return or(
    sql`(${people.name} || ' ' || ${people.last}) like ${pattern} escape '\\'`,
    sql`(${people.last} || ' ' || ${people.name}) like ${pattern} escape '\\'`,
    sql`${people.username} like ${pattern} escape '\\'`,
    sql`coalesce(${people.email}, '') like ${pattern} escape '\\'`,
    sql`coalesce(${people.phone}, '') like ${pattern} escape '\\'`,
  );
}
