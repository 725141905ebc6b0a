import { randomBytes } from "node:crypto";
import type { StaffReceipt, StaffRow, StatItem } from "@kelto/contract";
import { and, desc, eq, gte, inArray, lt, or } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import { type PersonRow, people, receipts } from "../database/schema";
import { type Locale, text } from "../messages";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply, SchoolContext } from "./context";
import { cursorPage, presentPeople, presentPerson } from "./people-pages";
import { freeUsername } from "./student-registration";

const texts = {
  created: {
    en: "Staff created successfully!",
    fr: "Membre du personnel créé avec succès !",
    ar: "تم إنشاء عضو الطاقم بنجاح!",
  },
  updated: {
    en: "Staff member updated.",
    fr: "Membre du personnel mis à jour.",
    ar: "تم تحديث عضو الطاقم.",
  },
  removed: {
    en: "The staff member no longer works for your school.",
    fr: "Ce membre du personnel ne travaille plus pour votre école.",
    ar: "لم يعد عضو الطاقم هذا يعمل في مدرستك.",
  },
} as const satisfies Record<string, Record<Locale, string>>;

/** Roles that run the school's office rather than its floors. */
const administrativeRoles = new Set([
  "principal",
  "vice_principal",
  "administrator",
  "secretary",
  "accountant",
  "receptionist",
]);

/** The list's salary words against the members' arrangements. */
const salaryTypesOf = {
  fixed: ["fixed"],
  by_session: ["bySession"],
  salary: ["byHour", "share"],
} as const;

interface Standing {
  status: "paid" | "debt" | "unconfigured";
  expected: number | null;
  paid: number;
  debt: number;
}

function monthBounds(now: number): { start: number; end: number } {
  const start = new Date(now);
  start.setDate(1);
  start.setHours(0, 0, 0, 0);
  const end = new Date(start);
  end.setMonth(end.getMonth() + 1);
  return { start: start.getTime(), end: end.getTime() };
}

/** This month's pay of each member: what they are owed, what reached them, what is still due. */
function standings(
  db: Queries,
  context: SchoolContext,
  members: readonly PersonRow[],
): Map<string, Standing> {
  const { start, end } = monthBounds(context.now());
  const paidTo = new Map<string, number>();
  if (members.length > 0) {
    const rows = db
      .select({ receiverId: receipts.receiverId, value: receipts.value })
      .from(receipts)
      .where(
        and(
          eq(receipts.schoolId, context.schoolId),
          eq(receipts.status, "success"),
          inArray(
            receipts.receiverId,
            members.map((member) => member.id),
          ),
          gte(receipts.date, start),
          lt(receipts.date, end),
        ),
      )
      .all();
    for (const row of rows) {
      if (row.receiverId !== null) paidTo.set(row.receiverId, (paidTo.get(row.receiverId) ?? 0) + row.value);
    }
  }
  const result = new Map<string, Standing>();
  for (const member of members) {
    const paid = paidTo.get(member.id) ?? 0;
    const expected = member.salaryAmount;
    if (expected === null || expected <= 0) {
      result.set(member.id, { status: "unconfigured", expected: null, paid, debt: 0 });
      continue;
    }
    const debt = Math.max(0, Math.round((expected - paid) * 100) / 100);
    result.set(member.id, { status: debt > 0 ? "debt" : "paid", expected, paid, debt });
  }
  return result;
}

function pictureOf(context: SchoolContext, person: PersonRow): string {
  return person.profilePicture ?? publicUrl(context.origins.storage, defaultPictureName);
}

function rowOf(context: SchoolContext, member: PersonRow, standing: Standing): StaffRow {
  return {
    _id: member.id,
    name: member.name,
    last: member.last,
    username: member.username,
    email: member.email,
    phoneNumber: member.phone,
    profilePicture: pictureOf(context, member),
    userType: "staff",
    role: member.role,
    salaryAmount: member.salaryAmount ?? 0,
    paymentStatus: standing.status,
    debt: standing.debt,
  };
}

function statistics(all: readonly PersonRow[], byId: Map<string, Standing>): StatItem[] {
  const count = (status: Standing["status"]) =>
    all.filter((member) => byId.get(member.id)?.status === status);
  const administrative = all.filter((member) => administrativeRoles.has(member.role ?? "")).length;
  return [
    { title: "total_staff", value: all.length },
    { title: "paid_staff", value: count("paid").length },
    { title: "debt_staff", value: count("debt").length },
    { title: "unconfigured_staff", value: count("unconfigured").length },
    { title: "administrative_staff", value: administrative },
    { title: "non_administrative_staff", value: all.length - administrative },
  ];
}

export function getSchoolStaffs({
  body,
  context,
}: Call<"/classroom/get-school-staffs">): Reply<"/classroom/get-school-staffs"> {
  const { db, schoolId } = context;
  if ("statsOnly" in body) {
    const all = presentPeople(db, schoolId, "staff");
    return { status: "success", payload: { stats: statistics(all, standings(db, context, all)) } };
  }
  const filters = body.filters ?? {};
  const matching = presentPeople(db, schoolId, "staff", filters.keyword ?? "");
  const byId = standings(db, context, matching);
  const statuses: readonly string[] = filters.paymentStatus ?? [];
  const roles: readonly string[] = filters.role ?? [];
  const types: readonly string[] = (filters.salaryType ?? []).flatMap((word) => salaryTypesOf[word]);
  const chosen = matching.filter(
    (member) =>
      (statuses.length === 0 || statuses.includes(byId.get(member.id)?.status ?? "")) &&
      (roles.length === 0 || roles.includes(member.role ?? "")) &&
      (types.length === 0 || types.includes(member.salaryType ?? "")),
  );
  const paged = cursorPage(chosen, body.pagination, context.locale);
  if ("error" in paged) return { status: "error", message: paged.error };
  return {
    status: "success",
    payload: {
      staffs: paged.page.map((member) => rowOf(context, member, byId.get(member.id) as Standing)),
      cursor: paged.cursor,
    },
  };
}

export function createSchoolStaff({
  body,
  context,
}: Call<"/classroom/create-school-staff">): Reply<"/classroom/create-school-staff"> {
  const data = body.staffData;
  const id = newId();
  context.db
    .insert(people)
    .values({
      id,
      schoolId: context.schoolId,
      kind: "staff",
      name: data.name.trim(),
      last: data.last.trim(),
      username: freeUsername(context, data.name, data.last, "staff"),
      email: data.email?.trim().toLowerCase() ?? null,
      phone: data.phone?.trim() ?? null,
      profilePicture: data.profilePicture ?? null,
      cardKey: randomBytes(12).toString("base64url"),
      role: data.role,
      salaryType: data.salary === undefined ? null : "fixed",
      salaryAmount: data.salary ?? null,
      address: data.address?.trim() ?? null,
      refDate: data.refDate ?? null,
      createdAt: context.now(),
    })
    .run();
  return { status: "success", message: texts.created[context.locale], payload: { _id: id } };
}

export function getStaffInfo({
  body,
  context,
}: Call<"/common/get-staff-info">): Reply<"/common/get-staff-info"> {
  const member = presentPerson(context.db, context.schoolId, "staff", body.staffId);
  if (member === undefined) return { status: "error", message: text(context.locale, "removalTargetMissing") };
  const standing = standings(context.db, context, [member]).get(member.id) as Standing;
  return {
    status: "success",
    payload: {
      staff: {
        _id: member.id,
        name: member.name,
        last: member.last,
        email: member.email,
        phone: member.phone,
        username: member.username,
        profilePicture: pictureOf(context, member),
        role: member.role,
        address: member.address,
        salary: member.salaryAmount,
        refDate: member.refDate,
        paymentStatus: standing.status,
        expectedAmount: standing.expected,
        paidAmount: standing.expected === null ? null : standing.paid,
      },
    },
  };
}

const blankToNull = (value: string) => (value.trim() === "" ? null : value.trim());

export function updateSchoolStaff({
  body,
  context,
}: Call<"/classroom/update-school-staff">): Reply<"/classroom/update-school-staff"> {
  const member = presentPerson(context.db, context.schoolId, "staff", body.staffId);
  if (member === undefined) return { status: "error", message: text(context.locale, "removalTargetMissing") };
  const data = body.staffData;
  context.db
    .update(people)
    .set({
      role: data.role,
      email: blankToNull(data.email)?.toLowerCase() ?? null,
      phone: blankToNull(data.phone),
      refDate: blankToNull(data.refDate),
      address: blankToNull(data.address),
      salaryAmount: data.salary,
      salaryType: data.salary === null ? null : (member.salaryType ?? "fixed"),
    })
    .where(eq(people.id, member.id))
    .run();
  return { status: "success", message: texts.updated[context.locale] };
}

/** The member leaves the school; the record stays, so their receipts still name them. */
export function deleteSchoolStaff({
  body,
  context,
}: Call<"/classroom/delete-school-staff">): Reply<"/classroom/delete-school-staff"> {
  const member = presentPerson(context.db, context.schoolId, "staff", body.staffId);
  if (member === undefined) return { status: "error", message: text(context.locale, "removalTargetMissing") };
  context.db.update(people).set({ leftAt: context.now() }).where(eq(people.id, member.id)).run();
  return { status: "success", message: texts.removed[context.locale] };
}

export function getStaffReceipts({
  body,
  context,
}: Call<"/common/get-staff-receipts">): Reply<"/common/get-staff-receipts"> {
  const member = presentPerson(context.db, context.schoolId, "staff", body.staffId);
  if (member === undefined) return { status: "error", message: text(context.locale, "removalTargetMissing") };
  const rows = context.db
    .select()
    .from(receipts)
    .where(
      and(
        eq(receipts.schoolId, context.schoolId),
        or(eq(receipts.senderId, member.id), eq(receipts.receiverId, member.id)),
      ),
    )
    .orderBy(desc(receipts.date), desc(receipts.id))
    .all();
  const successful = rows.filter((row) => row.status === "success");
  const sum = (chosen: typeof rows) => chosen.reduce((total, row) => total + row.value, 0);
  const toStaff = sum(successful.filter((row) => row.receiverId === member.id));
  const fromStaff = sum(successful.filter((row) => row.senderId === member.id));
  const positioned = rows.map((row) => ({ ...row, createdAt: row.date }));
  const paged = cursorPage(positioned, body.pagination, context.locale);
  if ("error" in paged) return { status: "error", message: paged.error };
  const party = (id: string | null) =>
    id === member.id ? { _id: member.id, name: member.name, last: member.last } : null;
  const items: StaffReceipt[] = paged.page.map((row) => ({
    _id: row.id,
    type: row.type,
    subType: row.subType ?? row.category,
    value: row.value,
    date: row.date,
    status: row.status,
    gateway: row.gateway,
    sender: party(row.senderId),
    receiver: party(row.receiverId),
    senderName: row.senderName,
    receiverName: row.receiverName,
    note: row.note ?? row.title,
  }));
  return {
    status: "success",
    payload: {
      stats: {
        totalAmount: toStaff + fromStaff,
        totalFromSchoolToStaff: toStaff,
        totalFromStaffToSchool: fromStaff,
      },
      receipts: items,
      cursor: paged.cursor,
      isDone: paged.cursor === null,
    },
  };
}
