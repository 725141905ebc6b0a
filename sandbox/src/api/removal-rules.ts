import { and, eq, inArray, isNull, or } from "drizzle-orm";
import { studentDebt } from "../database/debts";
import type { Queries } from "../database/open";
import {
  classrooms,
  commentLikes,
  enrolments,
  type PersonKind,
  type PersonRow,
  people,
  postLikes,
} from "../database/schema";
import { type Locale, text } from "../messages";
import { schoolTexts } from "./school-texts";

/** Whether a removal may go ahead; when not, `message` says why in the request's language. */
export type Verdict = { allowed: true; person: PersonRow } | { allowed: false; message: string };

const fullName = (person: PersonRow) => `${person.name} ${person.last}`.trim();

/** A person of this school of this kind; fired people are found too unless `present` is asked. */
function personOf(db: Queries, schoolId: string, kind: PersonKind, id: string, present: boolean) {
  return db
    .select()
    .from(people)
    .where(
      and(
        eq(people.id, id),
        eq(people.schoolId, schoolId),
        eq(people.kind, kind),
        present ? isNull(people.leftAt) : undefined,
      ),
    )
    .get();
}

function owesNothing(db: Queries, schoolId: string, student: PersonRow, locale: Locale): Verdict {
  const debt = studentDebt(db, schoolId, student.id);
  if (debt > 0) return { allowed: false, message: schoolTexts.studentOwes(locale, fullName(student), debt) };
  return { allowed: true, person: student };
}

function teachesNothing(db: Queries, schoolId: string, teacher: PersonRow, locale: Locale): Verdict {
  const taught = db
    .select({ title: classrooms.title })
    .from(classrooms)
    .where(and(eq(classrooms.schoolId, schoolId), eq(classrooms.teacherId, teacher.id)))
    .all();
  if (taught.length > 0) {
    return {
      allowed: false,
      message: schoolTexts.teacherTeaches(
        locale,
        fullName(teacher),
        taught.map((row) => row.title),
      ),
    };
  }
  return { allowed: true, person: teacher };
}

export interface DeletionTarget {
  targetType: PersonKind | "school";
  targetUserId?: string | undefined;
  targetStaffId?: string | undefined;
}

/** Deleting removes the person's record and everything of theirs; a debt or a class in hand stops it. */
export function deletionVerdict(
  db: Queries,
  schoolId: string,
  target: DeletionTarget,
  locale: Locale,
): Verdict {
  if (target.targetType === "school")
    return { allowed: false, message: schoolTexts.schoolNotDeletable(locale) };
  const id = target.targetType === "staff" ? target.targetStaffId : target.targetUserId;
  const person = id === undefined ? undefined : personOf(db, schoolId, target.targetType, id, false);
  if (person === undefined) return { allowed: false, message: text(locale, "removalTargetMissing") };
  if (person.kind === "student") return owesNothing(db, schoolId, person, locale);
  if (person.kind === "teacher") return teachesNothing(db, schoolId, person, locale);
  return { allowed: true, person };
}

export function deletePerson(db: Queries, person: PersonRow): void {
  // Receipts keep the names of their parties; rows that belong to the person go with them.
  db.delete(postLikes).where(eq(postLikes.likerId, person.id)).run();
  db.delete(commentLikes).where(eq(commentLikes.likerId, person.id)).run();
  db.delete(people).where(eq(people.id, person.id)).run();
}

export interface StudentRemoval {
  studentId: string;
  groupId?: string | undefined;
  classroomId?: string | undefined;
}

/** A student leaves the school from a class or group they are enrolled in, owing nothing. */
export function studentRemovalVerdict(
  db: Queries,
  schoolId: string,
  body: StudentRemoval,
  locale: Locale,
): Verdict {
  const student = personOf(db, schoolId, "student", body.studentId, true);
  if (student === undefined) return { allowed: false, message: text(locale, "removalTargetMissing") };
  // A subject classroom of a group stands for its group.
  const named = body.classroomId
    ? db
        .select({ groupId: classrooms.groupId })
        .from(classrooms)
        .where(and(eq(classrooms.id, body.classroomId), eq(classrooms.schoolId, schoolId)))
        .get()
    : undefined;
  const unitMatches = [
    body.groupId === undefined ? undefined : eq(enrolments.groupId, body.groupId),
    body.classroomId === undefined ? undefined : eq(enrolments.classroomId, body.classroomId),
    named?.groupId == null ? undefined : eq(enrolments.groupId, named.groupId),
  ].filter((condition) => condition !== undefined);
  const enrolled =
    unitMatches.length > 0 &&
    db
      .select({ id: enrolments.id })
      .from(enrolments)
      .where(and(eq(enrolments.schoolId, schoolId), eq(enrolments.studentId, student.id), or(...unitMatches)))
      .get() !== undefined;
  if (!enrolled) return { allowed: false, message: schoolTexts.notEnrolledThere(locale, fullName(student)) };
  return owesNothing(db, schoolId, student, locale);
}

/** The student's record stays, marked as gone, and they leave every class and group of the school. */
export function removeStudent(db: Queries, schoolId: string, student: PersonRow, now: number): void {
  const theirs = db
    .select({ id: enrolments.id })
    .from(enrolments)
    .where(and(eq(enrolments.schoolId, schoolId), eq(enrolments.studentId, student.id)))
    .all();
  if (theirs.length > 0) {
    db.delete(enrolments)
      .where(
        inArray(
          enrolments.id,
          theirs.map((row) => row.id),
        ),
      )
      .run();
  }
  db.update(people).set({ leftAt: now }).where(eq(people.id, student.id)).run();
}

/** A teacher leaves the school once no class is theirs. */
export function teacherRemovalVerdict(
  db: Queries,
  schoolId: string,
  teacherId: string,
  locale: Locale,
): Verdict {
  const teacher = personOf(db, schoolId, "teacher", teacherId, true);
  if (teacher === undefined) return { allowed: false, message: text(locale, "removalTargetMissing") };
  return teachesNothing(db, schoolId, teacher, locale);
}

export function removeTeacher(db: Queries, teacher: PersonRow, now: number): void {
  db.update(people).set({ leftAt: now }).where(eq(people.id, teacher.id)).run();
}

export { fullName };
