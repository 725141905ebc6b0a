import type { ClassroomRevenueProof, HourProof, SalaryCalculation, SessionProof } from "@kelto/contract";
import { and, between, eq, inArray, isNotNull } from "drizzle-orm";
import { roundMoney } from "../database/debts";
import type { Queries } from "../database/open";
import { occurrenceOn, scheduleDayOf } from "../database/schedule";
import {
  calendarEvents,
  classrooms,
  enrolments,
  people,
  receipts,
  scheduleSessions,
} from "../database/schema";

const hour = 3_600_000;

/** A period of local time, both ends included. */
export interface Period {
  start: number;
  end: number;
}

/** One session a teacher gave: its calendar event when it has one, else its place in the timetable. */
export interface TaughtSession {
  eventId: string;
  classroomName: string;
  date: number;
  endTime: number;
}

/** A successful payment in for one of the teacher's classes, as much of it as that class earned. */
export interface ClassroomReceipt {
  receiptId: string;
  sender: { name: string; last: string } | null;
  date: number;
  value: number;
}

export interface TaughtClassroom {
  id: string;
  name: string;
  receipts: ClassroomReceipt[];
}

const dayStart = (instant: number) => new Date(instant).setHours(0, 0, 0, 0);

/**
 * The months a period covers: each calendar month counts for the share of its days inside the
 * period, so the first to the last day of a month is 1, and the first half of it about 0.5.
 * Rounded to hundredths, the figure a page shows and the salary is priced from.
 */
export function monthsIn({ start, end }: Period): number {
  if (end < start) return 0;
  let months = 0;
  const cursor = new Date(start);
  cursor.setHours(0, 0, 0, 0);
  cursor.setDate(1);
  while (cursor.getTime() <= end) {
    const year = cursor.getFullYear();
    const month = cursor.getMonth();
    const daysInMonth = new Date(year, month + 1, 0).getDate();
    const first = Math.max(dayStart(start), cursor.getTime());
    const last = Math.min(dayStart(end), new Date(year, month, daysInMonth).getTime());
    // Counted in calendar days, so a change of clock inside the month changes nothing.
    const covered = Math.round((last - first) / (24 * hour)) + 1;
    if (covered > 0) months += covered / daysInMonth;
    cursor.setMonth(month + 1);
  }
  return Math.round(months * 100) / 100;
}

export function fixedSalary(
  pricePerMonth: number,
  period: Period,
): Omit<SalaryCalculation, "debt" | "paidBefore"> {
  const months = monthsIn(period);
  return { amount: roundMoney(months * pricePerMonth), stats: { months, pricePerMonth }, proofs: [] };
}

export function shareSalary(
  percentage: number,
  taught: readonly TaughtClassroom[],
): Omit<SalaryCalculation, "debt" | "paidBefore"> {
  const proofs: ClassroomRevenueProof[] = taught.map((classroom) => {
    const classroomRevenue = roundMoney(classroom.receipts.reduce((sum, receipt) => sum + receipt.value, 0));
    return {
      classroomId: classroom.id,
      classroomName: classroom.name,
      classroomRevenue,
      teacherShare: roundMoney((classroomRevenue * percentage) / 100),
      receipts: classroom.receipts.map((receipt) => ({ ...receipt })),
    };
  });
  return {
    amount: roundMoney(proofs.reduce((sum, proof) => sum + proof.teacherShare, 0)),
    stats: {
      totalRevenue: roundMoney(proofs.reduce((sum, proof) => sum + proof.classroomRevenue, 0)),
      percentage,
    },
    proofs,
  };
}

export function sessionSalary(
  pricePerSession: number,
  sessions: readonly TaughtSession[],
): Omit<SalaryCalculation, "debt" | "paidBefore"> {
  const proofs: SessionProof[] = sessions.map((session) => ({
    eventId: session.eventId,
    date: session.date,
    classroomName: session.classroomName,
    amount: pricePerSession,
  }));
  return {
    amount: roundMoney(sessions.length * pricePerSession),
    stats: { totalSessions: sessions.length, pricePerSession },
    proofs,
  };
}

export function hourSalary(
  pricePerHour: number,
  sessions: readonly TaughtSession[],
): Omit<SalaryCalculation, "debt" | "paidBefore"> {
  const proofs: HourProof[] = sessions.map((session) => {
    const durationHours = Math.round(((session.endTime - session.date) / hour) * 100) / 100;
    return {
      eventId: session.eventId,
      date: session.date,
      classroomName: session.classroomName,
      durationHours,
      amount: roundMoney(durationHours * pricePerHour),
    };
  });
  return {
    amount: roundMoney(proofs.reduce((sum, proof) => sum + proof.amount, 0)),
    stats: {
      totalHours: Math.round(proofs.reduce((sum, proof) => sum + proof.durationHours, 0) * 100) / 100,
      pricePerHour,
    },
    proofs,
  };
}

type ClassroomRow = typeof classrooms.$inferSelect;

function teacherClassrooms(db: Queries, schoolId: string, teacherId: string): ClassroomRow[] {
  return db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.schoolId, schoolId), eq(classrooms.teacherId, teacherId)))
    .all();
}

/**
 * The sessions of the teacher's classes that took place in the period and have ended by `now`: the
 * weekly timetable's, less those the calendar cancelled, and the calendar's own extra sessions.
 */
export function sessionsTaught(
  db: Queries,
  schoolId: string,
  teacherId: string,
  period: Period,
  now: number,
): TaughtSession[] {
  const taught = teacherClassrooms(db, schoolId, teacherId);
  if (taught.length === 0) return [];
  const ids = taught.map((classroom) => classroom.id);
  const events = db
    .select()
    .from(calendarEvents)
    .where(
      and(
        eq(calendarEvents.schoolId, schoolId),
        eq(calendarEvents.type, "session"),
        inArray(calendarEvents.classroomId, ids),
        between(calendarEvents.date, period.start, period.end),
      ),
    )
    .all();
  const eventAt = new Map(events.map((event) => [`${event.classroomId}@${event.date}`, event]));
  const weekly = db
    .select()
    .from(scheduleSessions)
    .where(and(eq(scheduleSessions.schoolId, schoolId), inArray(scheduleSessions.classroomId, ids)))
    .all();
  const sessions: TaughtSession[] = [];
  const seen = new Set<string>();
  const until = Math.min(period.end, now);
  for (const classroom of taught) {
    const from = Math.max(period.start, classroom.startDate ?? period.start);
    const to = Math.min(until, classroom.endDate ?? until, classroom.archivedAt ?? until);
    const own = weekly.filter((session) => session.classroomId === classroom.id);
    for (let day = dayStart(from); day <= to; day = new Date(day).setDate(new Date(day).getDate() + 1)) {
      for (const session of own) {
        if (session.day !== scheduleDayOf(day)) continue;
        const { date, endTime } = occurrenceOn(session, day);
        if (date < from || endTime > Math.min(to + 1, now)) continue;
        const key = `${classroom.id}@${date}`;
        const event = eventAt.get(key);
        seen.add(key);
        if (event?.status === "canceled") continue;
        sessions.push({
          eventId: event?.id ?? key,
          classroomName: classroom.title,
          date,
          endTime: event?.endTime ?? endTime,
        });
      }
    }
  }
  for (const event of events) {
    const key = `${event.classroomId}@${event.date}`;
    if (seen.has(key) || event.status === "canceled" || (event.endTime ?? event.date) > now) continue;
    sessions.push({
      eventId: event.id,
      classroomName: taught.find((classroom) => classroom.id === event.classroomId)?.title ?? "",
      date: event.date,
      endTime: event.endTime ?? event.date,
    });
  }
  return sessions.sort((left, right) => left.date - right.date);
}

/**
 * What each of the teacher's classes took in over the period: the successful payments for its
 * enrolments. A subject of a group earns an equal part of what the group's students paid.
 */
export function classroomRevenues(
  db: Queries,
  schoolId: string,
  teacherId: string,
  period: Period,
): TaughtClassroom[] {
  const taught = teacherClassrooms(db, schoolId, teacherId);
  const groupIds = [
    ...new Set(taught.flatMap((classroom) => (classroom.groupId ? [classroom.groupId] : []))),
  ];
  const subjectsOf = new Map<string, number>();
  if (groupIds.length > 0) {
    for (const row of db
      .select({ groupId: classrooms.groupId })
      .from(classrooms)
      .where(and(eq(classrooms.schoolId, schoolId), inArray(classrooms.groupId, groupIds)))
      .all()) {
      if (row.groupId) subjectsOf.set(row.groupId, (subjectsOf.get(row.groupId) ?? 0) + 1);
    }
  }
  const paid = db
    .select({
      id: receipts.id,
      value: receipts.value,
      date: receipts.date,
      classroomId: enrolments.classroomId,
      groupId: enrolments.groupId,
      senderName: people.name,
      senderLast: people.last,
    })
    .from(receipts)
    .innerJoin(enrolments, eq(enrolments.id, receipts.enrolmentId))
    .leftJoin(people, eq(people.id, receipts.senderId))
    .where(
      and(
        eq(receipts.schoolId, schoolId),
        eq(receipts.type, "broker"),
        eq(receipts.status, "success"),
        isNotNull(receipts.enrolmentId),
        between(receipts.date, period.start, period.end),
      ),
    )
    .all();
  return taught.map((classroom) => ({
    id: classroom.id,
    name: classroom.title,
    receipts: paid
      .filter((receipt) =>
        classroom.groupId ? receipt.groupId === classroom.groupId : receipt.classroomId === classroom.id,
      )
      .sort((left, right) => left.date - right.date)
      .map((receipt) => ({
        receiptId: receipt.id,
        sender:
          receipt.senderName === null ? null : { name: receipt.senderName, last: receipt.senderLast ?? "" },
        date: receipt.date,
        value: roundMoney(receipt.value / (classroom.groupId ? (subjectsOf.get(classroom.groupId) ?? 1) : 1)),
      })),
  }));
}

/** Whether a salary was already paid to the person in the period. */
export function salaryPaidIn(db: Queries, schoolId: string, personId: string, period: Period): boolean {
  return (
    db
      .select({ id: receipts.id })
      .from(receipts)
      .where(
        and(
          eq(receipts.schoolId, schoolId),
          eq(receipts.type, "payout"),
          eq(receipts.category, "salary"),
          eq(receipts.status, "success"),
          eq(receipts.receiverId, personId),
          between(receipts.date, period.start, period.end),
        ),
      )
      .get() !== undefined
  );
}
