import { and, desc, eq, gt, isNull } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { accounts, classrooms, enrolments, groups, people, receipts } from "../database/schema";
import { Random } from "./random";

const day = 86_400_000;
const hour = 3_600_000;

/** The platform's operating company: it receives what a school pays for a pack. */
const platformCompany = "GUMB SARL";

const packs = [
  { subType: "premium", title: "Premium", value: 2500, days: 30 },
  { subType: "basic", title: "Basic", value: 1200, days: 30 },
  { subType: "premium", title: "Premium", value: 6500, days: 90 },
] as const;

/**
 * What the payments list shows besides the paid fees and money out of the school's year: online
 * payments that are still pending or were refused (one with the bank's word), and platform packs
 * bought for students. None of them is a successful payment in, so no debt changes.
 */
export function seedReceiptExtras(db: Queries, schoolId: string, now: number, seed: number): void {
  const random = new Random(seed * 7919);
  const school = db
    .select({ name: accounts.name })
    .from(accounts)
    .where(and(eq(accounts.schoolId, schoolId), eq(accounts.userType, "school")))
    .get();
  const students = db
    .select({ id: people.id, name: people.name, last: people.last })
    .from(people)
    .where(and(eq(people.schoolId, schoolId), eq(people.kind, "student"), isNull(people.leftAt)))
    .orderBy(desc(people.createdAt), people.id)
    .all();
  if (school === undefined || students.length === 0) return;
  const rows: (typeof receipts.$inferInsert)[] = [];
  const base = {
    schoolId,
    subType: null,
    category: null,
    paidAsset: null,
    duration: null,
    note: null,
  };

  const chosen = random.sample(students, Math.min(students.length, 4));
  chosen.forEach((student, index) => {
    const pack = packs[index % packs.length] as (typeof packs)[number];
    const date = now - random.between(1, 20) * day - random.between(1, 8) * hour;
    rows.push({
      ...base,
      id: newId(),
      type: "vendor",
      subType: pack.subType,
      title: pack.title,
      value: pack.value,
      date,
      status: "success",
      gateway: random.pick(["baridimob", "cib"]),
      senderId: student.id,
      senderName: `${student.name} ${student.last}`,
      receiverId: null,
      receiverName: platformCompany,
      enrolmentId: null,
      duration: pack.days,
      createdAt: date,
    });
  });

  // Online payments of fees: one still waiting for the bank, one refused, one paid with a word.
  // Only an enrolment with something to pay has them: a school without student payments has none.
  const owed = db
    .select({
      enrolmentId: enrolments.id,
      studentId: enrolments.studentId,
      name: people.name,
      last: people.last,
      classroomTitle: classrooms.title,
      groupTitle: groups.title,
    })
    .from(enrolments)
    .innerJoin(people, eq(people.id, enrolments.studentId))
    .leftJoin(classrooms, eq(classrooms.id, enrolments.classroomId))
    .leftJoin(groups, eq(groups.id, enrolments.groupId))
    .where(and(eq(enrolments.schoolId, schoolId), isNull(people.leftAt), gt(enrolments.totalPrice, 0)))
    .orderBy(enrolments.id)
    .all()
    .filter((row) => row.classroomTitle !== null || row.groupTitle !== null);
  const online: { status: "pending" | "failed" | "success"; gateway: string; note: string | null }[] = [
    { status: "pending", gateway: "baridimob", note: null },
    { status: "failed", gateway: "cib", note: "Carte refusée par la banque" },
    { status: "pending", gateway: "cib", note: null },
    { status: "failed", gateway: "baridimob", note: null },
  ];
  for (const [index, attempt] of online.entries()) {
    const enrolment = owed[(index * 7) % Math.max(1, owed.length)];
    if (enrolment === undefined) break;
    const date = now - (index === 0 ? 2 * hour : random.between(1, 12) * day + random.between(1, 6) * hour);
    rows.push({
      ...base,
      id: newId(),
      type: "broker",
      title: enrolment.classroomTitle ?? enrolment.groupTitle,
      value: random.pick([1500, 2000, 3000, 4500]),
      date,
      status: attempt.status,
      gateway: attempt.gateway,
      senderId: enrolment.studentId,
      senderName: `${enrolment.name} ${enrolment.last}`,
      receiverId: null,
      receiverName: school.name,
      enrolmentId: enrolment.enrolmentId,
      note: attempt.note,
      createdAt: date,
    });
  }
  if (rows.length > 0) db.insert(receipts).values(rows).run();
}
