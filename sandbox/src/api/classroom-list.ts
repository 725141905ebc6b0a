import type { TeachingUnit } from "@kelto/contract";
import { and, asc, eq, isNotNull, isNull, sql } from "drizzle-orm";
import { classrooms, groups, schools } from "../database/schema";
import { schoolShapes } from "../seed/catalogue";
import { readClassroom, readGroup } from "./class-unit";
import type { Call, Reply } from "./context";
import { schoolTexts } from "./school-texts";

/** The position after a page: how many rows were listed before it. */
function offsetOf(cursor: string | null): number | undefined {
  if (cursor === null) return 0;
  const offset = Number(Buffer.from(cursor, "base64url").toString("utf8"));
  return Number.isSafeInteger(offset) && offset >= 0 ? offset : undefined;
}

const likePattern = (keyword: string) => `%${keyword.replace(/[\\%_]/g, (character) => `\\${character}`)}%`;

/** A page of the school's classes (flat) or groups (grouped), by title; or one of them by id. */
export function getClassrooms({
  body,
  context,
}: Call<"/classroom/get-classrooms">): Reply<"/classroom/get-classrooms"> {
  if (body.classroomId || body.groupId) {
    const classroom = body.classroomId
      ? readClassroom(context.db, context.schoolId, body.classroomId)
      : undefined;
    const group = body.groupId ? readGroup(context.db, context.schoolId, body.groupId) : undefined;
    if (classroom === undefined && group === undefined) {
      return { status: "error", message: schoolTexts.unitMissing(context.locale) };
    }
    return { status: "success", payload: { ...(classroom && { classroom }), ...(group && { group }) } };
  }
  const pagination = body.pagination ?? { cursor: null, numItems: 50 };
  const offset = offsetOf(pagination.cursor);
  if (offset === undefined) return { status: "error", message: schoolTexts.cursorInvalid(context.locale) };
  const school = context.db
    .select({ type: schools.schoolType })
    .from(schools)
    .where(eq(schools.id, context.schoolId))
    .get();
  const grouped = schoolShapes[school?.type ?? "support"].structure === "grouped";
  const table = grouped ? groups : classrooms;
  const keyword = body.keyword?.trim() ?? "";
  const status = body.status ?? "notArchived";
  const rows = context.db
    .select({ _id: table.id, title: table.title, level: table.level })
    .from(table)
    .where(
      and(
        eq(table.schoolId, context.schoolId),
        // A flat school's classes stand alone; subjects of a group are not offered on their own.
        grouped ? undefined : isNull(classrooms.groupId),
        status === "notArchived" ? isNull(table.archivedAt) : undefined,
        status === "archived" ? isNotNull(table.archivedAt) : undefined,
        keyword === "" ? undefined : sql`${table.title} like ${likePattern(keyword)} escape '\\'`,
      ),
    )
    .orderBy(asc(table.title), asc(table.id))
    .limit(pagination.numItems + 1)
    .offset(offset)
    .all();
  const page: TeachingUnit[] = rows.slice(0, pagination.numItems);
  const isDone = rows.length <= pagination.numItems;
  const cursor = isDone ? null : Buffer.from(String(offset + page.length)).toString("base64url");
  return {
    status: "success",
    payload: { ...(grouped ? { groups: page } : { classrooms: page }), cursor, isDone },
  };
}
