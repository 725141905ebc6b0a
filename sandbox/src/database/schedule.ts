import { and, eq, isNull } from "drizzle-orm";
import type { Queries } from "./open";
import { classrooms, scheduleSessions } from "./schema";

/** A weekly session as the schedule stores it. */
export interface WeeklySession {
  day: string;
  startTime: string;
  endTime: string;
}

const clock = /^([01]\d|2[0-3]):([0-5]\d)$|^24:00$/;

/** Minutes since midnight of an "HH:MM" text ("24:00" is midnight at the end of the day), or undefined. */
export function minutesOf(time: string): number | undefined {
  const match = clock.exec(time);
  if (match === null) return undefined;
  return match[1] === undefined ? 24 * 60 : Number(match[1]) * 60 + Number(match[2]);
}

/** The schedule's day of a local instant: "0" for Saturday up to "6" for Friday. */
export function scheduleDayOf(instant: number): string {
  return String((new Date(instant).getDay() + 1) % 7);
}

/** Whether a weekly session is running at a local instant: from its start up to, not including, its end. */
export function isRunning(session: WeeklySession, instant: number): boolean {
  const start = minutesOf(session.startTime);
  const end = minutesOf(session.endTime);
  if (start === undefined || end === undefined || session.day !== scheduleDayOf(instant)) return false;
  const moment = new Date(instant);
  const minute = moment.getHours() * 60 + moment.getMinutes();
  return start <= minute && minute < end;
}

/** The local start and end of a weekly session on the day of `instant`. */
export function occurrenceOn(session: WeeklySession, instant: number): { date: number; endTime: number } {
  const midnight = new Date(instant);
  midnight.setHours(0, 0, 0, 0);
  const at = (minutes: number) => {
    const moment = new Date(midnight);
    moment.setHours(Math.floor(minutes / 60), minutes % 60);
    return moment.getTime();
  };
  return { date: at(minutesOf(session.startTime) ?? 0), endTime: at(minutesOf(session.endTime) ?? 0) };
}

/** The school's classrooms (not archived) with a weekly session running at `now`, and that session. */
export function classesInProgress(db: Queries, schoolId: string, now: number) {
  return db
    .select({ classroom: classrooms, session: scheduleSessions })
    .from(scheduleSessions)
    .innerJoin(classrooms, eq(classrooms.id, scheduleSessions.classroomId))
    .where(
      and(
        eq(scheduleSessions.schoolId, schoolId),
        eq(scheduleSessions.day, scheduleDayOf(now) as WeeklySessionDay),
        isNull(classrooms.archivedAt),
      ),
    )
    .all()
    .filter((row) => isRunning(row.session, now));
}

type WeeklySessionDay = (typeof scheduleSessions.$inferSelect)["day"];
