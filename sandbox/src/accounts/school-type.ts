import type { SchoolType } from "@kelto/contract";
import { eq } from "drizzle-orm";
import type { Queries } from "../database/open";
import { type AccountRow, schools } from "../database/schema";

/** The type of the school an account acts for; null for an account of no school. */
export function schoolTypeOf(db: Queries, account: AccountRow): SchoolType | null {
  if (account.schoolId === null || account.userType !== "school") return null;
  const school = db
    .select({ schoolType: schools.schoolType })
    .from(schools)
    .where(eq(schools.id, account.schoolId))
    .get();
  return school?.schoolType ?? null;
}
