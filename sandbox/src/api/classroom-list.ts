import type { ClassroomListRow, GroupListRow } from "@kelto/contract";
import { and, asc, eq, inArray, isNotNull, isNull, sql } from "drizzle-orm";
import type { Queries } from "../database/open";
import { occurrenceOn, scheduleDayOf, type WeeklySession } from "../database/schedule";
import { classrooms, groups, scheduleSessions, schools } from "../database/schema";
import { schoolShapes } from "../seed/catalogue";
import { readClassroom, readGroup, studentsIn, teacherOfClassroom } from "./class-unit";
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
  const { level, academicYear, specialization } = body.filters ?? {};
  const chosen = (values: string[] | undefined) =>
    values !== undefined && values.length > 0 ? values : undefined;
  const specializations = chosen(specialization);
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
        chosen(level) ? inArray(table.level, chosen(level) as string[]) : undefined,
        chosen(academicYear) ? inArray(table.academicYear, chosen(academicYear) as string[]) : undefined,
        specializations === undefined
          ? undefined
          : grouped
            ? inArray(groups.major, specializations)
            : sql`exists (select 1 from json_each(${classrooms.majors}) where json_each.value in (${sql.join(
                specializations.map((value) => sql`${value}`),
                sql`, `,
              )}))`,
      ),
    )
    .orderBy(asc(table.title), asc(table.id))
    .limit(pagination.numItems + 1)
    .offset(offset)
    .all();
  const page = rows.slice(0, pagination.numItems);
  const isDone = rows.length <= pagination.numItems;
  const cursor = isDone ? null : Buffer.from(String(offset + page.length)).toString("base64url");
  const now = context.now();
  return {
    status: "success",
    payload: grouped
      ? {
          groups: page.map((row) => groupRow(context.db, context.schoolId, row)),
          cursor: { groups: cursor },
          isDone: { groups: isDone },
        }
      : {
          classrooms: page.map((row) => classroomRow(context.db, row, now)),
          cursor: { classrooms: cursor },
          isDone: { classrooms: isDone },
        },
  };
}

/** The start of a classroom's next weekly session after `now`, looking one week ahead. */
export function nextSessionOf(schedule: WeeklySession[], now: number): number | null {
  let soonest: number | null = null;
  const day = new Date(now);
  for (let ahead = 0; ahead <= 7; ahead++) {
    const midnight = new Date(day.getFullYear(), day.getMonth(), day.getDate() + ahead).getTime();
    for (const session of schedule) {
      if (session.day !== scheduleDayOf(midnight)) continue;
      const { date } = occurrenceOn(session, midnight);
      if (date > now && (soonest === null || date < soonest)) soonest = date;
    }
    if (soonest !== null) return soonest;
  }
  return soonest;
}

function classroomRow(db: Queries, row: { _id: string }, now: number): ClassroomListRow {
  const stored = db.select().from(classrooms).where(eq(classrooms.id, row._id)).get();
  if (stored === undefined) return { ...row, title: "" };
  const schedule = db
    .select({
      day: scheduleSessions.day,
      startTime: scheduleSessions.startTime,
      endTime: scheduleSessions.endTime,
    })
    .from(scheduleSessions)
    .where(eq(scheduleSessions.classroomId, stored.id))
    .all();
  return {
    _id: stored.id,
    title: stored.title,
    level: stored.level,
    field: stored.field,
    frontPicture: stored.frontPicture,
    teacher: teacherOfClassroom(db, stored),
    mode: stored.mode,
    studentsCount: studentsIn(db, { classroomId: stored.id }),
    maxStudents: stored.maxStudents,
    nextSession: nextSessionOf(schedule, now),
  };
}

function groupRow(db: Queries, schoolId: string, row: { _id: string }): GroupListRow {
  const stored = db.select().from(groups).where(eq(groups.id, row._id)).get();
  if (stored === undefined) return { ...row, title: "" };
  return {
    _id: stored.id,
    title: stored.title,
    level: stored.level,
    major: stored.major,
    frontPicture: stored.frontPicture,
    classrooms: db
      .select({ _id: classrooms.id })
      .from(classrooms)
      .where(and(eq(classrooms.groupId, stored.id), eq(classrooms.schoolId, schoolId)))
      .all(),
    studentsCount: studentsIn(db, { groupId: stored.id }),
    maxStudents: stored.maxStudents,
  };
}
