import { randomInt } from "node:crypto";
import type { StatItem, StudentPaymentStatus, StudentRow } from "@kelto/contract";
import { and, eq, inArray, isNull } from "drizzle-orm";
import { enrolmentBalances, roundMoney } from "../database/debts";
import type { Queries } from "../database/open";
import { classrooms, enrolments, fees, groups, type PersonRow, people, schools } from "../database/schema";
import { text } from "../messages";
import { schoolShapes } from "../seed/catalogue";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply } from "./context";
import { decodeCursor, encodeCursor } from "./notifications";
import { presentPeople } from "./people-pages";
import { schoolTexts } from "./school-texts";

type Unit = { _id: string; title: string };

/** What a student owes over all their enrolments, and where their paid period ends. */
interface Standing {
  status: StudentPaymentStatus;
  debt: number;
  /** Epoch milliseconds: the deadline of the first fee their payments do not cover yet. */
  deadline: number | undefined;
  group: Unit | undefined;
  classrooms: Unit[];
}

function chargesOf(db: Queries, schoolId: string) {
  const school = db.select({ type: schools.schoolType }).from(schools).where(eq(schools.id, schoolId)).get();
  return schoolShapes[school?.type ?? "support"].payment;
}

/**
 * Each student's standing. Payments cover an enrolment's fees in the order they fall due, so the
 * deadline is that of the first fee not wholly paid; a student who paid everything has none.
 */
function standings(
  db: Queries,
  schoolId: string,
  charges: "modes" | "elements" | "none",
  studentIds: readonly string[],
): Map<string, Standing> {
  const result = new Map<string, Standing>();
  for (const id of studentIds) {
    result.set(id, { status: "notEnrolled", debt: 0, deadline: undefined, group: undefined, classrooms: [] });
  }
  if (studentIds.length === 0) return result;
  const rows = db
    .select({
      id: enrolments.id,
      studentId: enrolments.studentId,
      selectedFees: enrolments.selectedFees,
      groupId: groups.id,
      groupTitle: groups.title,
      classroomId: classrooms.id,
      classroomTitle: classrooms.title,
    })
    .from(enrolments)
    .leftJoin(groups, eq(groups.id, enrolments.groupId))
    .leftJoin(classrooms, eq(classrooms.id, enrolments.classroomId))
    .where(and(eq(enrolments.schoolId, schoolId), inArray(enrolments.studentId, [...studentIds])))
    .all();
  const balances = new Map(
    enrolmentBalances(db, schoolId, studentIds).map((balance) => [balance.enrolmentId, balance]),
  );
  const deadlines = new Map(
    db
      .select({ id: fees.id, deadLine: fees.deadLine })
      .from(fees)
      .where(eq(fees.schoolId, schoolId))
      .all()
      .map((fee) => [fee.id, fee.deadLine]),
  );
  const totals = new Map<string, { taken: number; paid: number }>();
  for (const row of rows) {
    const standing = result.get(row.studentId);
    if (standing === undefined) continue;
    if (row.groupId !== null && standing.group === undefined)
      standing.group = { _id: row.groupId, title: row.groupTitle ?? "" };
    if (row.classroomId !== null)
      standing.classrooms.push({ _id: row.classroomId, title: row.classroomTitle ?? "" });
    const balance = balances.get(row.id);
    const total = totals.get(row.studentId) ?? { taken: 0, paid: 0 };
    total.taken += balance?.totalPrice ?? 0;
    total.paid += balance?.paid ?? 0;
    totals.set(row.studentId, total);
    standing.debt = roundMoney(standing.debt + (balance?.debt ?? 0));
    let covered = balance?.paid ?? 0;
    const due = row.selectedFees
      .map((fee) => ({ price: fee.price, deadLine: deadlines.get(fee.feeId) ?? null }))
      .sort((left, right) => (left.deadLine ?? Infinity) - (right.deadLine ?? Infinity));
    for (const fee of due) {
      if (covered >= fee.price) {
        covered = roundMoney(covered - fee.price);
        continue;
      }
      if (fee.deadLine !== null && (standing.deadline === undefined || fee.deadLine < standing.deadline))
        standing.deadline = fee.deadLine;
      break;
    }
  }
  for (const [id, total] of totals) {
    const standing = result.get(id);
    if (standing === undefined) continue;
    standing.status =
      charges === "none" || total.taken <= 0
        ? "free"
        : standing.debt <= 0
          ? "paid"
          : total.paid <= 0
            ? "unpaid"
            : "debt";
  }
  if (charges === "none") for (const standing of result.values()) standing.status = "free";
  return result;
}

function rowOf(
  person: PersonRow,
  standing: Standing,
  charges: "modes" | "elements" | "none",
  defaultPicture: string,
): StudentRow {
  return {
    _id: person.id,
    name: person.name,
    last: person.last,
    username: person.username,
    email: person.email,
    phoneNumber: person.phone,
    profilePicture: person.profilePicture ?? defaultPicture,
    cardKey: person.cardKey,
    ...(standing.group === undefined ? {} : { group: standing.group }),
    classrooms: standing.classrooms,
    paymentStatus: standing.status,
    ...(charges === "elements" && standing.deadline !== undefined
      ? { deadline: new Date(standing.deadline).toISOString() }
      : {}),
    ...(charges === "modes" ? { debt: standing.debt } : {}),
  };
}

function statistics(
  charges: "modes" | "elements" | "none",
  all: readonly PersonRow[],
  byId: Map<string, Standing>,
): StatItem[] {
  const count = (status: StudentPaymentStatus) =>
    all.filter((person) => byId.get(person.id)?.status === status).length;
  const total: StatItem = { title: "enrolled_students", value: all.length };
  if (charges === "none") return [total];
  return [
    total,
    { title: "paid_students", value: count("paid") },
    { title: "unpaid_students", value: count("unpaid") },
    { title: "debt_students", value: count("debt") },
  ];
}

export function getStudents({
  body,
  context,
}: Call<"/classroom/get-students">): Reply<"/classroom/get-students"> {
  const { db, schoolId } = context;
  const charges = chargesOf(db, schoolId);
  if ("statsOnly" in body) {
    const all = presentPeople(db, schoolId, "student", "");
    const byId = standings(
      db,
      schoolId,
      charges,
      all.map((person) => person.id),
    );
    return { status: "success", payload: { stats: statistics(charges, all, byId) } };
  }
  const { pagination, filters } = body;
  let after: { createdAt: number; id: string } | undefined;
  if (pagination.cursor !== null) {
    after = decodeCursor(pagination.cursor);
    if (after === undefined) return { status: "error", message: schoolTexts.cursorInvalid(context.locale) };
  }
  // Without a status to filter on, the page is known before any standing is worked out: only its
  // own students' are, and one more student tells whether a next page exists.
  const wanted = filters?.paymentStatus ?? [];
  const filtered = wanted.length > 0;
  const matching = presentPeople(
    db,
    schoolId,
    "student",
    filters?.keyword ?? "",
    after,
    filtered ? undefined : pagination.numItems + 1,
  );
  const byId = standings(
    db,
    schoolId,
    charges,
    (filtered ? matching : matching.slice(0, pagination.numItems)).map((person) => person.id),
  );
  const rows = filtered
    ? matching.filter((person) => wanted.includes(byId.get(person.id)?.status ?? "notEnrolled"))
    : matching;
  const page = rows.slice(0, pagination.numItems);
  const last = page.at(-1);
  const defaultPicture = publicUrl(context.origins.storage, defaultPictureName);
  return {
    status: "success",
    payload: {
      students: page.map((person) => rowOf(person, byId.get(person.id) as Standing, charges, defaultPicture)),
      cursor: rows.length > pagination.numItems && last !== undefined ? encodeCursor(last) : null,
    },
  };
}

const cardKeyAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

function newCardKey(): string {
  return Array.from({ length: 16 }, () => cardKeyAlphabet[randomInt(cardKeyAlphabet.length)]).join("");
}

/** A new key for a present person of the school; the old card no longer names anyone. */
export function generateCardKey({
  body,
  context,
}: Call<"/common/generate-card-key">): Reply<"/common/generate-card-key"> {
  const personId = body.targetUserId;
  return context.db.transaction((db) => {
    const person = db
      .select({ id: people.id })
      .from(people)
      .where(and(eq(people.id, personId), eq(people.schoolId, context.schoolId), isNull(people.leftAt)))
      .get();
    if (person === undefined)
      return { status: "error", message: text(context.locale, "removalTargetMissing") };
    let cardKey = newCardKey();
    // Keys are unique in a school; a clash among 32^16 keys is unlikely, but never written.
    while (
      db
        .select({ id: people.id })
        .from(people)
        .where(and(eq(people.schoolId, context.schoolId), eq(people.cardKey, cardKey)))
        .get() !== undefined
    ) {
      cardKey = newCardKey();
    }
    db.update(people).set({ cardKey }).where(eq(people.id, person.id)).run();
    return { status: "success", payload: { cardKey } };
  });
}
