import type { Ad, StatItem } from "@kelto/contract";
import { and, eq, gte, isNull, lt, sql } from "drizzle-orm";
import { enrolmentBalances, roundMoney } from "../database/debts";
import type { Queries } from "../database/open";
import { scheduleDayOf } from "../database/schedule";
import {
  attendances,
  calendarEvents,
  classrooms,
  groups,
  people,
  receipts,
  scheduleSessions,
  schools,
} from "../database/schema";
import { schoolShapes } from "../seed/catalogue";
import { publicUrl } from "../storage/object-names";
import type { adPictures } from "../storage/platform-files";
import type { Call, Reply } from "./context";

const day = 86_400_000;
/** The dashboard compares the last 30 days with the 30 before them. */
const period = 30 * day;

interface Window {
  from: number;
  to: number;
}

function windows(now: number): { current: Window; previous: Window } {
  return { current: { from: now - period, to: now }, previous: { from: now - 2 * period, to: now - period } };
}

/** 1 September of the school year under way: from August on the current year's, before it the previous one. */
export function schoolYearStart(now: number): number {
  const today = new Date(now);
  const year = today.getMonth() >= 7 ? today.getFullYear() : today.getFullYear() - 1;
  return new Date(year, 8, 1).getTime();
}

/** The change from `before` to `now` in percent, rounded; no change from nothing is 0. */
export function percentChange(before: number, now: number): number {
  if (before === 0) return now === 0 ? 0 : 100;
  return Math.round(((now - before) / before) * 100);
}

function studentsAt(db: Queries, schoolId: string, instant: number): number {
  const row = db
    .select({ count: sql<number>`count(*)` })
    .from(people)
    .where(
      and(
        eq(people.schoolId, schoolId),
        eq(people.kind, "student"),
        lt(people.createdAt, instant),
        sql`(${people.leftAt} is null or ${people.leftAt} >= ${instant})`,
      ),
    )
    .get();
  return row?.count ?? 0;
}

/** Classes of a flat school, groups of a grouped one: what the school calls its classes. */
function classCount(db: Queries, schoolId: string, grouped: boolean, before: number): number {
  const table = grouped ? groups : classrooms;
  const row = db
    .select({ count: sql<number>`count(*)` })
    .from(table)
    .where(and(eq(table.schoolId, schoolId), isNull(table.archivedAt), lt(table.createdAt, before)))
    .get();
  return row?.count ?? 0;
}

/** The weekly sessions that fell in a window, less the ones the calendar says were cancelled. */
function sessionsHeld(db: Queries, schoolId: string, window: Window): number {
  const weekly = db
    .select({ day: scheduleSessions.day })
    .from(scheduleSessions)
    .innerJoin(classrooms, eq(classrooms.id, scheduleSessions.classroomId))
    .where(and(eq(scheduleSessions.schoolId, schoolId), isNull(classrooms.archivedAt)))
    .all();
  const perDay = new Map<string, number>();
  for (const session of weekly) perDay.set(session.day, (perDay.get(session.day) ?? 0) + 1);
  let held = 0;
  for (let instant = window.from; instant < window.to; instant += day) {
    held += perDay.get(scheduleDayOf(instant)) ?? 0;
  }
  const cancelled = db
    .select({ count: sql<number>`count(*)` })
    .from(calendarEvents)
    .where(
      and(
        eq(calendarEvents.schoolId, schoolId),
        eq(calendarEvents.type, "session"),
        eq(calendarEvents.status, "canceled"),
        gte(calendarEvents.date, window.from),
        lt(calendarEvents.date, window.to),
      ),
    )
    .get();
  return Math.max(0, held - (cancelled?.count ?? 0));
}

function absencesIn(db: Queries, schoolId: string, window: Window): number {
  const row = db
    .select({ count: sql<number>`count(*)` })
    .from(attendances)
    .innerJoin(calendarEvents, eq(calendarEvents.id, attendances.eventId))
    .where(
      and(
        eq(attendances.schoolId, schoolId),
        eq(attendances.isPresent, false),
        gte(calendarEvents.date, window.from),
        lt(calendarEvents.date, window.to),
      ),
    )
    .get();
  return row?.count ?? 0;
}

/** What students paid in: successful receipts of money in, by their date. */
function revenueIn(db: Queries, schoolId: string, window: Window): number {
  const row = db
    .select({ total: sql<number>`coalesce(sum(${receipts.value}), 0)` })
    .from(receipts)
    .where(
      and(
        eq(receipts.schoolId, schoolId),
        eq(receipts.type, "broker"),
        eq(receipts.status, "success"),
        gte(receipts.date, window.from),
        lt(receipts.date, window.to),
      ),
    )
    .get();
  return roundMoney(row?.total ?? 0);
}

/** The six figures of the dashboard, most with their change over the last 30 days. */
export function schoolStats(db: Queries, schoolId: string, now: number): StatItem[] {
  const school = db.select({ type: schools.schoolType }).from(schools).where(eq(schools.id, schoolId)).get();
  const grouped = schoolShapes[school?.type ?? "support"].structure === "grouped";
  const { current, previous } = windows(now);
  const students = studentsAt(db, schoolId, now);
  const classes = classCount(db, schoolId, grouped, now);
  const sessions = sessionsHeld(db, schoolId, current);
  const absences = absencesIn(db, schoolId, current);
  const revenue = revenueIn(db, schoolId, { from: schoolYearStart(now), to: now + 1 });
  const outstanding = roundMoney(
    enrolmentBalances(db, schoolId).reduce((sum, balance) => sum + balance.debt, 0),
  );
  return [
    {
      title: "enrolled_students",
      value: students,
      subValue: percentChange(studentsAt(db, schoolId, current.from), students),
      subValueType: "percentage",
    },
    {
      title: "total_classes",
      value: classes,
      subValue: classes - classCount(db, schoolId, grouped, current.from),
    },
    {
      title: "sesssions",
      value: sessions,
      subValue: percentChange(sessionsHeld(db, schoolId, previous), sessions),
      subValueType: "percentage",
    },
    { title: "absences", value: absences, subValue: absences - absencesIn(db, schoolId, previous) },
    {
      title: "revenue",
      value: revenue,
      valueType: "currency",
      // The year's takings, and how much of it came in over the last 30 days.
      subValue: revenueIn(db, schoolId, { from: current.from, to: now + 1 }),
      subValueType: "currency",
    },
    { title: "outstanding_payments", value: outstanding, valueType: "currency" },
  ];
}

export function getStats({ context }: Call<"/common/get-stats">): Reply<"/common/get-stats"> {
  return { status: "success", payload: { stats: schoolStats(context.db, context.schoolId, context.now()) } };
}

/** The platform's own notices, the same for every school; each opens its full poster. */
const notices: { picture: keyof typeof adPictures; title: string; description: string }[] = [
  {
    picture: "ad-attendance.svg",
    title: "Attendance by card or finger",
    description: "Mark students present in a second with the scanner panel.",
  },
  {
    picture: "ad-payments.svg",
    title: "Receipts that add up",
    description: "Take payments, print till receipts and follow every debt.",
  },
  {
    picture: "ad-parents.svg",
    title: "Keep parents in the loop",
    description: "Posts, marks and absences reach families the moment you save them.",
  },
  {
    picture: "ad-canteen.svg",
    title: "Plan the canteen's week",
    description: "Menus, prices and who ate, in the same calendar as your classes.",
  },
];

export function getAds({ context }: Call<"/common/get-ads">): Reply<"/common/get-ads"> {
  const ads: Ad[] = notices.map((notice) => {
    const address = publicUrl(context.origins.storage, notice.picture);
    return { title: notice.title, description: notice.description, illustration: address, action: address };
  });
  return { status: "success", payload: { ads } };
}
