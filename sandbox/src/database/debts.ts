import { and, eq, inArray, sql } from "drizzle-orm";
import type { Queries } from "./open";
import { enrolments } from "./schema";

/** Dinars to the centime, so that sums of receipts compare exactly. */
export function roundMoney(amount: number): number {
  return Math.round(amount * 100) / 100;
}

/** What is still owed on an enrolment: what the student took on, less what they paid, never below 0. */
export function debtOf(totalPrice: number, paid: number): number {
  return Math.max(0, roundMoney(totalPrice - paid));
}

/** Each enrolment of the school's students (all of them, or those named) with what was paid for it. */
export function enrolmentBalances(db: Queries, schoolId: string, studentIds?: readonly string[]) {
  // Summed per enrolment through its index, so that a page of students reads only its own
  // receipts. Written out by name: a column in a subquery would lose its table.
  const paid = sql<number>`coalesce((
    select sum(r.value) from receipts r
    where r.enrolment_id = "enrolments"."id" and r.school_id = ${schoolId}
      and r.type = 'broker' and r.status = 'success'), 0)`;
  const rows = db
    .select({
      enrolmentId: enrolments.id,
      studentId: enrolments.studentId,
      classroomId: enrolments.classroomId,
      groupId: enrolments.groupId,
      totalPrice: enrolments.totalPrice,
      paid,
    })
    .from(enrolments)
    .where(
      and(
        eq(enrolments.schoolId, schoolId),
        studentIds === undefined ? undefined : inArray(enrolments.studentId, [...studentIds]),
      ),
    )
    .all();
  return rows.map((row) => ({ ...row, paid: roundMoney(row.paid), debt: debtOf(row.totalPrice, row.paid) }));
}

/** A student's debt to the school over all their enrolments. */
export function studentDebt(db: Queries, schoolId: string, studentId: string): number {
  return roundMoney(enrolmentBalances(db, schoolId, [studentId]).reduce((sum, row) => sum + row.debt, 0));
}
