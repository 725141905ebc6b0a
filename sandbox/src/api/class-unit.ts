import type { ClassroomUnit, GroupUnit } from "@kelto/contract";
import { and, asc, count, eq } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { classrooms, enrolments, fees, groups, packs, people, scheduleSessions } from "../database/schema";

type ClassroomRow = typeof classrooms.$inferSelect;

export function teacherOfClassroom(db: Queries, row: ClassroomRow) {
  if (row.teacherId === null) return null;
  const teacher = db
    .select({ _id: people.id, name: people.name, last: people.last })
    .from(people)
    .where(eq(people.id, row.teacherId))
    .get();
  return teacher ?? null;
}

/** A classroom's weekly sessions, by day and start. */
export function scheduleOf(db: Queries, classroomId: string) {
  return db
    .select({
      day: scheduleSessions.day,
      startTime: scheduleSessions.startTime,
      endTime: scheduleSessions.endTime,
      isOnline: scheduleSessions.isOnline,
      link: scheduleSessions.link,
    })
    .from(scheduleSessions)
    .where(eq(scheduleSessions.classroomId, classroomId))
    .orderBy(asc(scheduleSessions.day), asc(scheduleSessions.startTime))
    .all();
}

/** The offers and priced elements of a classroom or a group. */
function pricingOf(db: Queries, owner: { classroomId: string } | { groupId: string }) {
  const ofPacks =
    "classroomId" in owner ? eq(packs.classroomId, owner.classroomId) : eq(packs.groupId, owner.groupId);
  const ofFees =
    "classroomId" in owner ? eq(fees.classroomId, owner.classroomId) : eq(fees.groupId, owner.groupId);
  return {
    packs: db
      .select({ price: packs.price, period: packs.period })
      .from(packs)
      .where(ofPacks)
      .orderBy(asc(packs.period), asc(packs.id))
      .all(),
    fee: db
      .select({
        _id: fees.id,
        title: fees.title,
        type: fees.type,
        price: fees.price,
        deadLine: fees.deadLine,
        startDate: fees.startDate,
        endDate: fees.endDate,
      })
      .from(fees)
      .where(ofFees)
      .orderBy(asc(fees.title), asc(fees.id))
      .all(),
  };
}

export function studentsIn(db: Queries, owner: { classroomId: string } | { groupId: string }): number {
  const where =
    "classroomId" in owner
      ? eq(enrolments.classroomId, owner.classroomId)
      : eq(enrolments.groupId, owner.groupId);
  return db.select({ value: count() }).from(enrolments).where(where).get()?.value ?? 0;
}

/** A classroom of the school as its page and its editor read it, or undefined for any other id. */
export function readClassroom(db: Queries, schoolId: string, id: string): ClassroomUnit | undefined {
  const row = db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.id, id), eq(classrooms.schoolId, schoolId)))
    .get();
  if (row === undefined) return undefined;
  const schedule = scheduleOf(db, row.id);
  const grouped = row.groupId !== null;
  return {
    _id: row.id,
    title: row.title,
    description: row.description,
    color: row.color,
    frontPicture: row.frontPicture,
    backPicture: row.backPicture,
    level: row.level,
    academicYear: row.academicYear,
    maxStudents: row.maxStudents,
    studentsCount: grouped
      ? studentsIn(db, { groupId: row.groupId as string })
      : studentsIn(db, { classroomId: row.id }),
    mode: row.mode,
    price: row.price,
    ...pricingOf(db, { classroomId: row.id }),
    startDate: row.startDate,
    endDate: row.endDate,
    teacher: teacherOfClassroom(db, row),
    field: row.field,
    majors: row.majors,
    schedule,
    location:
      row.wilaya === null && row.commune === null
        ? null
        : { wilaya: row.wilaya, commune: row.commune, fullLocation: row.fullLocation },
    coefficient: row.coefficient,
    isGrouped: grouped,
    groupId: row.groupId,
  };
}

/** A group of the school with its subjects, or undefined for any other id. */
export function readGroup(db: Queries, schoolId: string, id: string): GroupUnit | undefined {
  const row = db
    .select()
    .from(groups)
    .where(and(eq(groups.id, id), eq(groups.schoolId, schoolId)))
    .get();
  if (row === undefined) return undefined;
  const subjects = db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.groupId, row.id), eq(classrooms.schoolId, schoolId)))
    .orderBy(asc(classrooms.title), asc(classrooms.id))
    .all()
    .map((subject) => ({
      _id: subject.id,
      title: subject.title,
      field: subject.field,
      coefficient: subject.coefficient,
      teacher: teacherOfClassroom(db, subject),
    }));
  return {
    _id: row.id,
    title: row.title,
    description: row.description,
    color: row.color,
    frontPicture: row.frontPicture,
    backPicture: row.backPicture,
    level: row.level,
    academicYear: row.academicYear,
    maxStudents: row.maxStudents,
    studentsCount: studentsIn(db, { groupId: row.id }),
    mode: row.mode,
    price: row.price,
    ...pricingOf(db, { groupId: row.id }),
    startDate: row.startDate,
    endDate: row.endDate,
    major: row.major,
    semestersNumber: row.semestersNumber,
    classrooms: subjects,
  };
}

/**
 * Replaces a classroom's weekly sessions. Callers have checked each day is "0" to "6"; a link is
 * kept for an online session only.
 */
export function writeSchedule(
  db: Queries,
  schoolId: string,
  classroomId: string,
  schedule: readonly {
    day: string;
    startTime: string;
    endTime: string;
    isOnline?: boolean | null | undefined;
    link?: string | null | undefined;
  }[],
) {
  db.delete(scheduleSessions).where(eq(scheduleSessions.classroomId, classroomId)).run();
  for (const session of schedule) {
    const isOnline = session.isOnline ?? false;
    db.insert(scheduleSessions)
      .values({
        id: newId(),
        schoolId,
        classroomId,
        day: session.day as (typeof scheduleSessions.$inferInsert)["day"],
        startTime: session.startTime,
        endTime: session.endTime,
        isOnline,
        link: isOnline ? (session.link ?? "").trim() : "",
      })
      .run();
  }
}
