import { and, eq, gte, inArray, lt } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { occurrenceOn, scheduleDayOf } from "../database/schedule";
import { calendarEvents, classrooms, scheduleSessions } from "../database/schema";

/** Students may scan in this long before a session starts; until it ends they count as arriving. */
export const earlyScan = 15 * 60_000;

/** A session of today that takes scans now. */
export interface OpenSession {
  /** The calendar row's id, or, for a weekly session with no row yet, a key the scan can name it by. */
  id: string;
  /** That key, for a weekly session whose row was written since. */
  formerId?: string;
  title: string;
  date: number;
  endTime: number;
  classroomId: string;
  groupId: string | null;
  /** The weekly session it is an occurrence of, when it has no calendar row yet. */
  weekly?: { isOnline: boolean; link: string };
}

function localDay(instant: number): { start: number; end: number } {
  const start = new Date(instant);
  start.setHours(0, 0, 0, 0);
  const end = new Date(start);
  end.setDate(end.getDate() + 1);
  return { start: start.getTime(), end: end.getTime() };
}

const isOpen = (session: { date: number; endTime: number }, now: number) =>
  session.date - earlyScan <= now && now < session.endTime;

/**
 * The sessions of these classrooms open for scanning at `now`: today's occurrences of their weekly
 * schedule and the sessions dated in the calendar, the two merged where they start together, less
 * those the school cancelled. Sorted by start.
 */
export function sessionsOpenAt(
  db: Queries,
  schoolId: string,
  classroomIds: string[],
  now: number,
): OpenSession[] {
  if (classroomIds.length === 0) return [];
  const today = localDay(now);
  const titles = new Map(
    db
      .select({ id: classrooms.id, title: classrooms.title, groupId: classrooms.groupId })
      .from(classrooms)
      .where(and(eq(classrooms.schoolId, schoolId), inArray(classrooms.id, classroomIds)))
      .all()
      .map((row) => [row.id, row]),
  );
  const dated = db
    .select()
    .from(calendarEvents)
    .where(
      and(
        eq(calendarEvents.schoolId, schoolId),
        eq(calendarEvents.type, "session"),
        inArray(calendarEvents.classroomId, classroomIds),
        gte(calendarEvents.date, today.start),
        lt(calendarEvents.date, today.end),
      ),
    )
    .all();
  const weekly = db
    .select()
    .from(scheduleSessions)
    .where(
      and(
        eq(scheduleSessions.schoolId, schoolId),
        inArray(scheduleSessions.classroomId, classroomIds),
        eq(scheduleSessions.day, scheduleDayOf(now) as (typeof scheduleSessions.$inferSelect)["day"]),
      ),
    )
    .all()
    .map((session) => ({ session, ...occurrenceOn(session, now) }));
  const weeklyKey = (occurrence: (typeof weekly)[number]) =>
    `weekly:${occurrence.session.id}:${occurrence.date}`;
  const weeklyByStart = new Map(weekly.map((entry) => [`${entry.session.classroomId}@${entry.date}`, entry]));
  const datedStarts = new Set(dated.map((row) => `${row.classroomId}@${row.date}`));
  const open: OpenSession[] = [];
  for (const row of dated) {
    if (row.status === "canceled" || row.endTime === null || row.classroomId === null) continue;
    const session = { date: row.date, endTime: row.endTime };
    if (!isOpen(session, now)) continue;
    const occurrence = weeklyByStart.get(`${row.classroomId}@${row.date}`);
    open.push({
      id: row.id,
      // A pick made from a list given before the row was written still names this session.
      ...(occurrence === undefined ? {} : { formerId: weeklyKey(occurrence) }),
      title: row.title ?? titles.get(row.classroomId)?.title ?? "",
      ...session,
      classroomId: row.classroomId,
      groupId: row.groupId,
    });
  }
  for (const occurrence of weekly) {
    const { session } = occurrence;
    // A calendar row at the same start is this occurrence, as the school last left it.
    if (datedStarts.has(`${session.classroomId}@${occurrence.date}`) || !isOpen(occurrence, now)) continue;
    const classroom = titles.get(session.classroomId);
    open.push({
      id: weeklyKey(occurrence),
      title: classroom?.title ?? "",
      date: occurrence.date,
      endTime: occurrence.endTime,
      classroomId: session.classroomId,
      groupId: classroom?.groupId ?? null,
      weekly: { isOnline: session.isOnline, link: session.link },
    });
  }
  return open.sort((first, second) => first.date - second.date || first.id.localeCompare(second.id));
}

/** The calendar row of an open session, made when a weekly occurrence is first attended. */
export function eventRowOf(db: Queries, schoolId: string, session: OpenSession, now: number): string {
  if (session.weekly === undefined) return session.id;
  db.insert(calendarEvents)
    .values({
      id: newId(),
      schoolId,
      type: "session",
      subType: "weekly",
      title: null,
      description: null,
      date: session.date,
      endTime: session.endTime,
      status: null,
      isDayBased: false,
      isOnline: session.weekly.isOnline,
      link: session.weekly.link === "" ? null : session.weekly.link,
      classroomId: session.classroomId,
      groupId: session.groupId,
      receiptId: null,
      createdAt: now,
    })
    .onConflictDoNothing()
    .run();
  const row = db
    .select({ id: calendarEvents.id })
    .from(calendarEvents)
    .where(
      and(
        eq(calendarEvents.classroomId, session.classroomId),
        eq(calendarEvents.type, "session"),
        eq(calendarEvents.date, session.date),
      ),
    )
    .get();
  if (row === undefined) throw new Error("the session's calendar row was not written");
  return row.id;
}
