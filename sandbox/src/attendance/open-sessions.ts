import { and, eq, gte, inArray, isNull, lt, type SQL } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { occurrenceOn, scheduleDayOf } from "../database/schedule";
import { calendarEvents, classrooms, scheduleSessions } from "../database/schema";

/** Students may scan in this long before a session starts; until it ends they count as arriving. */
export const earlyScan = 15 * 60_000;

/** A session (or, where presence is taken by the day, a school day) that takes scans now. */
export interface OpenSession {
  /** The calendar row's id, or, while it has no row yet, a key the scan can name it by. */
  id: string;
  /** That key, once the row has been written since. */
  formerId?: string;
  title: string;
  date: number;
  endTime: number;
  classroomId: string | null;
  groupId: string | null;
  /** What its calendar row will hold, while it has none. */
  unwritten?: { subType: "weekly" | "daily"; isDayBased: boolean; isOnline: boolean; link: string | null };
}

/** A class or group, as far as its sessions go. */
export interface SessionUnit {
  id: string;
  type: "classroom" | "group";
  title: string;
  classroomIds: string[];
}

const day = 86_400_000;

function localMidnight(instant: number): number {
  const start = new Date(instant);
  start.setHours(0, 0, 0, 0);
  return start.getTime();
}

function nextMidnight(midnight: number): number {
  const end = new Date(midnight);
  end.setDate(end.getDate() + 1);
  return end.getTime();
}

const isOpen = (session: { date: number; endTime: number }, now: number) =>
  session.date - earlyScan <= now && now < session.endTime;

/**
 * Today's sessions of these classrooms: the occurrences of their weekly schedule and the sessions
 * dated in the calendar, the two merged where they start together, less those the school cancelled.
 */
function todaysSessions(db: Queries, schoolId: string, classroomIds: string[], now: number): OpenSession[] {
  if (classroomIds.length === 0) return [];
  const midnight = localMidnight(now);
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
        eq(calendarEvents.isDayBased, false),
        inArray(calendarEvents.classroomId, classroomIds),
        gte(calendarEvents.date, midnight),
        lt(calendarEvents.date, nextMidnight(midnight)),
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
  const sessions: OpenSession[] = [];
  for (const row of dated) {
    if (row.status === "canceled" || row.endTime === null || row.classroomId === null) continue;
    const occurrence = weeklyByStart.get(`${row.classroomId}@${row.date}`);
    sessions.push({
      id: row.id,
      // A pick made from a list given before the row was written still names this session.
      ...(occurrence === undefined ? {} : { formerId: weeklyKey(occurrence) }),
      title: row.title ?? titles.get(row.classroomId)?.title ?? "",
      date: row.date,
      endTime: row.endTime,
      classroomId: row.classroomId,
      groupId: row.groupId,
    });
  }
  for (const occurrence of weekly) {
    const { session } = occurrence;
    // A calendar row at the same start is this occurrence, as the school last left it.
    if (datedStarts.has(`${session.classroomId}@${occurrence.date}`)) continue;
    const classroom = titles.get(session.classroomId);
    sessions.push({
      id: weeklyKey(occurrence),
      title: classroom?.title ?? "",
      date: occurrence.date,
      endTime: occurrence.endTime,
      classroomId: session.classroomId,
      groupId: classroom?.groupId ?? null,
      unwritten: {
        subType: "weekly",
        isDayBased: false,
        isOnline: session.isOnline,
        link: session.link === "" ? null : session.link,
      },
    });
  }
  return sessions.sort((first, second) => first.date - second.date || first.id.localeCompare(second.id));
}

/** The unit's sessions open for scanning at `now`, sorted by start. */
export function sessionsOpenAt(db: Queries, schoolId: string, unit: SessionUnit, now: number): OpenSession[] {
  return todaysSessions(db, schoolId, unit.classroomIds, now).filter((session) => isOpen(session, now));
}

/** Where the school's calendar keeps the unit's day: its group, or its class. */
function dayOwner(unit: SessionUnit): SQL | undefined {
  return unit.type === "group"
    ? and(eq(calendarEvents.groupId, unit.id), isNull(calendarEvents.classroomId))
    : eq(calendarEvents.classroomId, unit.id);
}

/**
 * Where presence is taken once a day: the unit's school day, open from the first of today's
 * sessions (less the early allowance) until the last one ends, unless the school cancelled it.
 */
export function schoolDayOpenAt(
  db: Queries,
  schoolId: string,
  unit: SessionUnit,
  now: number,
): OpenSession[] {
  const sessions = todaysSessions(db, schoolId, unit.classroomIds, now);
  if (sessions.length === 0) return [];
  const hours = {
    date: Math.min(...sessions.map((session) => session.date)),
    endTime: Math.max(...sessions.map((session) => session.endTime)),
  };
  if (!isOpen(hours, now)) return [];
  const midnight = localMidnight(now);
  const key = `daily:${unit.id}:${midnight}`;
  const row = db
    .select()
    .from(calendarEvents)
    .where(
      and(
        eq(calendarEvents.schoolId, schoolId),
        eq(calendarEvents.isDayBased, true),
        eq(calendarEvents.date, midnight),
        dayOwner(unit),
      ),
    )
    .get();
  if (row?.status === "canceled") return [];
  const owner = {
    classroomId: unit.type === "classroom" ? unit.id : null,
    groupId: unit.type === "group" ? unit.id : null,
  };
  const base = { title: row?.title ?? unit.title, date: midnight, endTime: midnight + day - 1, ...owner };
  if (row !== undefined) return [{ id: row.id, formerId: key, ...base }];
  return [
    { id: key, ...base, unwritten: { subType: "daily", isDayBased: true, isOnline: false, link: null } },
  ];
}

/** The calendar row of an open session, written when the session is first attended. */
export function eventRowOf(db: Queries, schoolId: string, session: OpenSession, now: number): string {
  const { unwritten } = session;
  if (unwritten === undefined) return session.id;
  const owner =
    session.classroomId !== null
      ? eq(calendarEvents.classroomId, session.classroomId)
      : and(eq(calendarEvents.groupId, session.groupId ?? ""), isNull(calendarEvents.classroomId));
  const existing = db
    .select({ id: calendarEvents.id })
    .from(calendarEvents)
    .where(
      and(
        eq(calendarEvents.schoolId, schoolId),
        eq(calendarEvents.type, "session"),
        eq(calendarEvents.isDayBased, unwritten.isDayBased),
        eq(calendarEvents.date, session.date),
        owner,
      ),
    )
    .get();
  if (existing !== undefined) return existing.id;
  const id = newId();
  db.insert(calendarEvents)
    .values({
      id,
      schoolId,
      type: "session",
      subType: unwritten.subType,
      title: null,
      description: null,
      date: session.date,
      endTime: session.endTime,
      status: null,
      isDayBased: unwritten.isDayBased,
      isOnline: unwritten.isOnline,
      link: unwritten.link,
      classroomId: session.classroomId,
      groupId: session.groupId,
      receiptId: null,
      createdAt: now,
    })
    .run();
  return id;
}
