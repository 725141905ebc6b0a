import type { ScanItem, ScannedStudent, ScanReply } from "@kelto/contract";
import { and, eq, gte, inArray, isNull } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { enrolmentBalances } from "../database/debts";
import type { Queries } from "../database/open";
import {
  attendances,
  calendarEvents,
  classrooms,
  enrolments,
  fees,
  groups,
  type PersonRow,
  people,
} from "../database/schema";
import { eventRowOf, type OpenSession, schoolDayOpenAt, sessionsOpenAt } from "./open-sessions";
import { type EnrolmentTerms, paymentSummary, type UnitPricing } from "./payment-summary";
import type { AttendanceText } from "./texts";

/** What a scan is resolved in: the school, how it charges its students, and where pictures live. */
export interface ScanSetting {
  schoolId: string;
  charges: "modes" | "elements" | "none";
  /** Whether presence is taken at every session or once a day. */
  attendanceLevel: "session" | "day";
  /** The picture of a person who has none of their own. */
  defaultPicture: string;
  now: number;
}

/** The operator's picks from an earlier reply. */
export interface ScanChoice {
  itemId?: string | undefined;
  eventId?: string | undefined;
}

/** A reply, or a refusal of a pick that no longer holds. */
export type Resolution = { reply: ScanReply } | { refused: AttendanceText };

const cardPrefix = "vudivodu://QRScanner?cardKey=";

/** The card key a scanned text carries: the text of an access card's QR code, or the bare key. */
export function cardKeyOf(raw: string): string {
  const text = raw.trim();
  return (text.startsWith(cardPrefix) ? text.slice(cardPrefix.length) : text).trim();
}

/** The school's person with this card key, if any. */
export function personByCard(db: Queries, schoolId: string, raw: string): PersonRow | undefined {
  const key = cardKeyOf(raw);
  if (key === "") return undefined;
  return db
    .select()
    .from(people)
    .where(and(eq(people.schoolId, schoolId), eq(people.cardKey, key)))
    .get();
}

export interface EnrolledUnit {
  id: string;
  title: string;
  type: "classroom" | "group";
  classroomIds: string[];
  pricing: UnitPricing;
  enrolmentId: string;
  terms: EnrolmentTerms;
}

/** The classes and groups the student is enrolled in that the school has not archived. */
export function enrolledUnits(db: Queries, schoolId: string, studentId: string): EnrolledUnit[] {
  const rows = db
    .select()
    .from(enrolments)
    .where(and(eq(enrolments.schoolId, schoolId), eq(enrolments.studentId, studentId)))
    .orderBy(enrolments.createdAt)
    .all();
  const units: EnrolledUnit[] = [];
  for (const enrolment of rows) {
    const terms: EnrolmentTerms = {
      totalPrice: enrolment.totalPrice,
      itemsNumber: enrolment.itemsNumber,
      selectedFees: enrolment.selectedFees,
      startDate: enrolment.startDate,
      endDate: enrolment.endDate,
    };
    if (enrolment.groupId !== null) {
      const group = db
        .select()
        .from(groups)
        .where(and(eq(groups.id, enrolment.groupId), isNull(groups.archivedAt)))
        .get();
      if (group === undefined) continue;
      const subjects = db
        .select({ id: classrooms.id })
        .from(classrooms)
        .where(and(eq(classrooms.groupId, group.id), isNull(classrooms.archivedAt)))
        .all();
      units.push({
        id: group.id,
        title: group.title,
        type: "group",
        classroomIds: subjects.map((subject) => subject.id),
        pricing: { ...group, fees: db.select().from(fees).where(eq(fees.groupId, group.id)).all() },
        enrolmentId: enrolment.id,
        terms,
      });
    } else if (enrolment.classroomId !== null) {
      const classroom = db
        .select()
        .from(classrooms)
        .where(and(eq(classrooms.id, enrolment.classroomId), isNull(classrooms.archivedAt)))
        .get();
      if (classroom === undefined) continue;
      units.push({
        id: classroom.id,
        title: classroom.title,
        type: "classroom",
        classroomIds: [classroom.id],
        pricing: {
          ...classroom,
          fees: db.select().from(fees).where(eq(fees.classroomId, classroom.id)).all(),
        },
        enrolmentId: enrolment.id,
        terms,
      });
    }
  }
  return units;
}

/** Sessions (sessional) or hours (hourly) the student attended in the unit since the enrolment began. */
export function attendedSince(db: Queries, studentId: string, unit: EnrolledUnit): number {
  if (unit.classroomIds.length === 0) return 0;
  const attended = db
    .select({ date: calendarEvents.date, endTime: calendarEvents.endTime })
    .from(attendances)
    .innerJoin(calendarEvents, eq(calendarEvents.id, attendances.eventId))
    .where(
      and(
        eq(attendances.studentId, studentId),
        eq(attendances.isPresent, true),
        inArray(calendarEvents.classroomId, unit.classroomIds),
        gte(calendarEvents.date, unit.terms.startDate),
      ),
    )
    .all();
  if (unit.pricing.mode !== "hourly") return attended.length;
  return attended.reduce(
    (hours, event) => hours + ((event.endTime ?? event.date) - event.date) / 3_600_000,
    0,
  );
}

function asItem(db: Queries, setting: ScanSetting, student: PersonRow, unit: EnrolledUnit): ScanItem {
  const paid =
    enrolmentBalances(db, setting.schoolId, [student.id]).find((row) => row.enrolmentId === unit.enrolmentId)
      ?.paid ?? 0;
  const payment = paymentSummary({
    charges: setting.charges,
    pricing: unit.pricing,
    enrolment: unit.terms,
    paid,
    used: attendedSince(db, student.id, unit),
    now: setting.now,
  });
  return { _id: unit.id, title: unit.title, type: unit.type, payment };
}

function asStudent(student: PersonRow, setting: ScanSetting): ScannedStudent {
  return {
    _id: student.id,
    name: student.name,
    last: student.last,
    username: student.username,
    profilePicture: student.profilePicture ?? setting.defaultPicture,
  };
}

const asEvent = (session: OpenSession) => ({
  _id: session.id,
  title: session.title,
  date: session.date,
  endTime: session.endTime,
});

/** Marks the student present in the session's calendar row; answers the row and whether they were already. */
function markPresent(
  db: Queries,
  setting: ScanSetting,
  student: PersonRow,
  session: OpenSession,
): { eventId: string; alreadyPresent: boolean } {
  const eventId = eventRowOf(db, setting.schoolId, session, setting.now);
  const existing = db
    .select()
    .from(attendances)
    .where(and(eq(attendances.eventId, eventId), eq(attendances.studentId, student.id)))
    .get();
  if (existing?.isPresent === true) return { eventId, alreadyPresent: true };
  if (existing === undefined) {
    db.insert(attendances)
      .values({
        id: newId(),
        schoolId: setting.schoolId,
        eventId,
        studentId: student.id,
        isPresent: true,
        presentTime: setting.now,
        absenceReason: null,
        note: null,
        absenceDecision: null,
        attachments: [],
        updatedAt: setting.now,
      })
      .run();
  } else {
    // Marked absent, or not yet marked, before the student arrived.
    db.update(attendances)
      .set({ isPresent: true, presentTime: setting.now, updatedAt: setting.now })
      .where(eq(attendances.id, existing.id))
      .run();
  }
  return { eventId, alreadyPresent: false };
}

/**
 * What a scan of `person` comes to: the outcome, and, when one session of one class or group is
 * open for them (or the operator picked it), the attendance written in it.
 */
export function resolveScan(
  db: Queries,
  setting: ScanSetting,
  person: PersonRow | undefined,
  choice: ScanChoice,
): Resolution {
  const at = setting.now;
  if (person === undefined) return { reply: { outcome: "unknown-card", at } };
  if (person.kind !== "student") return { reply: { outcome: "not-a-student", at } };
  const student = asStudent(person, setting);
  const units = enrolledUnits(db, setting.schoolId, person.id);
  if (units.length === 0) return { reply: { outcome: "no-enrolment", student, at } };

  const openOf = setting.attendanceLevel === "day" ? schoolDayOpenAt : sessionsOpenAt;
  const open = new Map(units.map((unit) => [unit.id, openOf(db, setting.schoolId, unit, at)]));
  let unit: EnrolledUnit;
  if (choice.itemId !== undefined) {
    const picked = units.find((candidate) => candidate.id === choice.itemId);
    if (picked === undefined) return { refused: "itemNotEnrolled" };
    unit = picked;
  } else {
    const running = units.filter((candidate) => (open.get(candidate.id) ?? []).length > 0);
    const only = running[0];
    if (only === undefined) {
      const items = units.map((candidate) => asItem(db, setting, person, candidate));
      return { reply: { outcome: "no-event", student, items, at } };
    }
    if (running.length > 1) {
      const items = running.map((candidate) => asItem(db, setting, person, candidate));
      return { reply: { outcome: "choose-item", student, items, at } };
    }
    unit = only;
  }

  const sessions = open.get(unit.id) ?? [];
  let session: OpenSession | undefined;
  if (choice.eventId !== undefined) {
    session = sessions.find((candidate) => [candidate.id, candidate.formerId].includes(choice.eventId));
    if (session === undefined) return { refused: "eventNotOpen" };
  } else if (sessions.length > 1) {
    const item = asItem(db, setting, person, unit);
    return { reply: { outcome: "choose-event", student, item, events: sessions.map(asEvent), at } };
  } else {
    session = sessions[0];
  }
  if (session === undefined) {
    return { reply: { outcome: "no-event", student, items: [asItem(db, setting, person, unit)], at } };
  }

  const { eventId, alreadyPresent } = markPresent(db, setting, person, session);
  const item = asItem(db, setting, person, unit);
  return {
    reply: {
      outcome: "marked",
      alreadyPresent,
      student,
      item,
      event: asEvent({ ...session, id: eventId }),
      payment: item.payment,
      at,
    },
  };
}
