import type { PaymentItem, PaymentSummary, UnitRelation } from "@kelto/contract";
import { and, asc, eq, isNull, sql } from "drizzle-orm";
import { containing } from "../api/person-search";
import { paymentSummary } from "../attendance/payment-summary";
import { attendedSince, type EnrolledUnit, enrolledUnits } from "../attendance/resolve-scan";
import { enrolmentBalances } from "../database/debts";
import type { Queries } from "../database/open";
import { classrooms, fees, groups, packs, people } from "../database/schema";

/** How the school is organised and charges: what a payment's unit is and how it is priced. */
export interface PaymentSetting {
  schoolId: string;
  structure: "flat" | "grouped";
  charges: "modes" | "elements" | "none";
  now: number;
}

/** A class of a flat school or a group of a grouped one, as the school priced it. */
export interface PaymentUnit {
  id: string;
  title: string;
  level: string | null;
  teacherId: string | null;
  mode: "monthly" | "sessional" | "hourly" | "elements" | null;
  price: number | null;
  period: number | null;
}

/** The school's units that are not archived, by title; only the one named by `unitId` when given. */
export function paymentUnits(
  db: Queries,
  setting: PaymentSetting,
  filter: { keyword?: string; unitId?: string },
): PaymentUnit[] {
  const words = filter.keyword?.trim() ?? "";
  if (setting.structure === "grouped") {
    return db
      .select()
      .from(groups)
      .where(
        and(
          eq(groups.schoolId, setting.schoolId),
          isNull(groups.archivedAt),
          filter.unitId === undefined ? undefined : eq(groups.id, filter.unitId),
          words === "" ? undefined : sql`${groups.title} like ${containing(words)} escape '\\'`,
        ),
      )
      .orderBy(asc(groups.title))
      .all()
      .map((group) => ({ ...group, teacherId: null }));
  }
  return db
    .select()
    .from(classrooms)
    .where(
      and(
        eq(classrooms.schoolId, setting.schoolId),
        isNull(classrooms.groupId),
        isNull(classrooms.archivedAt),
        filter.unitId === undefined ? undefined : eq(classrooms.id, filter.unitId),
        words === "" ? undefined : sql`${classrooms.title} like ${containing(words)} escape '\\'`,
      ),
    )
    .orderBy(asc(classrooms.title))
    .all();
}

const ownerOf = (setting: PaymentSetting, unitId: string) =>
  setting.structure === "grouped" ? eq(fees.groupId, unitId) : eq(fees.classroomId, unitId);

export function unitFees(db: Queries, setting: PaymentSetting, unitId: string) {
  return db
    .select()
    .from(fees)
    .where(and(eq(fees.schoolId, setting.schoolId), ownerOf(setting, unitId)))
    .all();
}

/**
 * The unit's offers: its standard one (`price` for `period`) first, then its other packs. The
 * class editor keeps the standard offer among the packs, so a pack equal to it is not listed twice.
 */
export function unitOffers(db: Queries, setting: PaymentSetting, unit: PaymentUnit) {
  const offers: { period: number; price: number }[] = [];
  if (unit.price !== null && unit.price > 0 && unit.period !== null && unit.period > 0)
    offers.push({ period: unit.period, price: unit.price });
  const rows = db
    .select({ period: packs.period, price: packs.price })
    .from(packs)
    .where(
      and(
        eq(packs.schoolId, setting.schoolId),
        setting.structure === "grouped" ? eq(packs.groupId, unit.id) : eq(packs.classroomId, unit.id),
      ),
    )
    .all();
  for (const row of rows) {
    if (row.price <= 0 || row.period <= 0) continue;
    if (offers.some((offer) => offer.period === row.period && offer.price === row.price)) continue;
    offers.push(row);
  }
  return offers;
}

/**
 * Where the student stands with the unit, in the wizard's words: coverage running and paid or owing,
 * coverage used up or not begun ("unpaid"), or no enrolment at all.
 */
export function unitStatusOf(summary: PaymentSummary | undefined): NonNullable<PaymentItem["paymentStatus"]> {
  if (summary === undefined || summary.status === "notEnrolled")
    return { status: "notEnrolled", remaining: 0 };
  const remaining = typeof summary.remaining === "number" ? summary.remaining : 0;
  if (summary.remaining === "passed" || summary.remaining === "gap") return { status: "unpaid", remaining };
  if (summary.status === "paid" || summary.status === "free") return { status: "paid", remaining };
  if (summary.status === "debt" || summary.status === "unpaid") return { status: summary.status, remaining };
  return { status: "notEnrolled", remaining };
}

/** The student's enrolment in the unit, with what they paid for it, and the summary of it. */
export function studentStanding(db: Queries, setting: PaymentSetting, studentId: string, unitId: string) {
  const enrolled: EnrolledUnit | undefined = enrolledUnits(db, setting.schoolId, studentId).find(
    (unit) => unit.id === unitId,
  );
  if (enrolled === undefined) return undefined;
  const paid =
    enrolmentBalances(db, setting.schoolId, [studentId]).find(
      (row) => row.enrolmentId === enrolled.enrolmentId,
    )?.paid ?? 0;
  const summary = paymentSummary({
    charges: setting.charges,
    pricing: enrolled.pricing,
    enrolment: enrolled.terms,
    paid,
    used: attendedSince(db, studentId, enrolled),
    now: setting.now,
  });
  return { enrolled, paid, summary };
}

/** The unit as the wizard reads it, seen from the student when one is given. */
export function paymentItemOf(
  db: Queries,
  setting: PaymentSetting,
  unit: PaymentUnit,
  studentId: string | undefined,
): PaymentItem {
  const teacher =
    unit.teacherId === null
      ? undefined
      : db
          .select({ name: people.name, last: people.last, profilePicture: people.profilePicture })
          .from(people)
          .where(eq(people.id, unit.teacherId))
          .get();
  const feeRows = setting.charges === "elements" ? unitFees(db, setting, unit.id) : [];
  const standing = studentId === undefined ? undefined : studentStanding(db, setting, studentId, unit.id);
  let relation: UnitRelation | undefined;
  if (standing !== undefined) {
    const { terms } = standing.enrolled;
    relation = {
      totalPrice: terms.totalPrice,
      amount: standing.paid,
      startDate: terms.startDate,
      endDate: terms.endDate,
      selectedFees: terms.selectedFees.map((chosen) => {
        const fee = feeRows.find((row) => row.id === chosen.feeId);
        return {
          _id: chosen.feeId,
          title: fee?.title ?? "",
          type: fee?.type ?? "required",
          price: chosen.price,
        };
      }),
    };
  }
  const mode = setting.charges === "modes" ? unit.mode : setting.charges === "elements" ? "elements" : null;
  const period = unit.period ?? 0;
  return {
    _id: unit.id,
    title: unit.title,
    level: unit.level,
    teacher: teacher ?? null,
    mode,
    price: unit.price,
    perDuration: mode === "monthly" ? period : 0,
    perSessions: mode === "sessional" ? period : 0,
    perHours: mode === "hourly" ? period : 0,
    packs: setting.charges === "modes" ? unitOffers(db, setting, unit) : [],
    ...(relation === undefined ? {} : { relation }),
    paymentStatus: unitStatusOf(standing?.summary),
    fee: feeRows.map((fee) => ({
      _id: fee.id,
      title: fee.title,
      type: fee.type,
      price: fee.price,
      deadLine: fee.deadLine,
    })),
  };
}
