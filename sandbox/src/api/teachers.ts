import { randomBytes } from "node:crypto";
import type {
  StatItem,
  TeacherPaymentStatus,
  TeacherRelation,
  TeacherRow,
  TeacherSalaryFilter,
} from "@kelto/contract";
import { and, desc, eq, isNotNull, isNull, or, sql } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { roundMoney } from "../database/debts";
import type { Queries } from "../database/open";
import { accounts, enrolments, type PersonRow, people, receipts, type salaryTypes } from "../database/schema";
import type { Locale } from "../messages";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply, SchoolContext } from "./context";
import { decodeCursor, encodeCursor } from "./notifications";
import { presentPeople } from "./people-pages";
import { containing, nameOrContactHolds } from "./person-search";
import { schoolTexts } from "./school-texts";
import { teacherClassrooms } from "./teacher-salary";

const texts = {
  teacherMissing: {
    en: "This teacher is not one of your school's.",
    fr: "Cet enseignant ne fait pas partie de votre école.",
    ar: "هذا الأستاذ ليس من أساتذة مدرستك.",
  },
  added: {
    en: "Teacher added successfully!",
    fr: "Enseignant ajouté avec succès !",
    ar: "تمت إضافة الأستاذ بنجاح!",
  },
  nobodyToAdd: {
    en: "None of these teachers can be added.",
    fr: "Aucun de ces enseignants ne peut être ajouté.",
    ar: "لا يمكن إضافة أي من هؤلاء الأساتذة.",
  },
  relationSaved: {
    en: "The salary arrangement has been saved.",
    fr: "L'accord salarial a été enregistré.",
    ar: "تم حفظ اتفاق الراتب.",
  },
} as const satisfies Record<string, Record<Locale, string>>;

export const teacherTexts = texts;

/** A present teacher of the school, or (with `formerToo`) one who left it. */
export function teacherOf(
  db: Queries,
  schoolId: string,
  id: string,
  formerToo = false,
): PersonRow | undefined {
  return db
    .select()
    .from(people)
    .where(
      and(
        eq(people.id, id),
        eq(people.schoolId, schoolId),
        eq(people.kind, "teacher"),
        formerToo ? undefined : isNull(people.leftAt),
      ),
    )
    .get();
}

export function paymentStatusOf(teacher: PersonRow): TeacherPaymentStatus {
  if (teacher.salaryType === null || teacher.salaryAmount === null) return "unconfigured";
  return teacher.salaryDebt > 0 ? "debt" : "paid";
}

type SalaryType = (typeof salaryTypes)[number];

/** The arrangements each of the list's salary filter words stands for. */
const filterTypes: Record<TeacherSalaryFilter, SalaryType[]> = {
  fixed: ["fixed"],
  by_session: ["bySession", "byHour"],
  salary: ["share"],
};

function statistics(all: readonly PersonRow[]): StatItem[] {
  const count = (status: TeacherPaymentStatus) =>
    all.filter((teacher) => paymentStatusOf(teacher) === status).length;
  return [
    { title: "total_teachers", value: all.length },
    { title: "paid_teachers", value: count("paid") },
    { title: "debt_teachers", value: count("debt") },
    { title: "unconfigured_teachers", value: count("unconfigured") },
  ];
}

function classesOf(db: Queries, schoolId: string, teacherIds: readonly string[]) {
  const taught = new Map<string, { _id: string; title: string }[]>();
  for (const teacherId of teacherIds) {
    taught.set(
      teacherId,
      teacherClassrooms(db, schoolId, teacherId)
        .filter((row) => row.archivedAt === null)
        .map((row) => ({ _id: row.id, title: row.title })),
    );
  }
  return taught;
}

function defaultPicture(context: SchoolContext): string {
  return publicUrl(context.origins.storage, defaultPictureName);
}

/** How many teachers a picker's search offers at most. */
const pickerMatches = 20;

export function getTeachers({
  body,
  context,
}: Call<"/classroom/get-teachers">): Reply<"/classroom/get-teachers"> {
  const { db, schoolId } = context;
  if ("statsOnly" in body) {
    return { status: "success", payload: { stats: statistics(presentPeople(db, schoolId, "teacher", "")) } };
  }
  if (!("pagination" in body)) {
    // A picker's search: the first matches by name, without the figures of the list.
    const picture = defaultPicture(context);
    const found = presentPeople(db, schoolId, "teacher", body.keyword).slice(0, pickerMatches);
    return {
      status: "success",
      payload: {
        teachers: found.map((teacher) => ({
          _id: teacher.id,
          name: teacher.name,
          last: teacher.last,
          username: teacher.username,
          profilePicture: teacher.profilePicture ?? picture,
        })),
        cursor: null,
      },
    };
  }
  const { pagination, filters } = body;
  let after: { createdAt: number; id: string } | undefined;
  if (pagination.cursor !== null) {
    after = decodeCursor(pagination.cursor);
    if (after === undefined) return { status: "error", message: schoolTexts.cursorInvalid(context.locale) };
  }
  const statuses = filters?.paymentStatus ?? [];
  const types = (filters?.salaryType ?? []).flatMap((word) => filterTypes[word]);
  const start = after;
  const rows = presentPeople(db, schoolId, "teacher", filters?.keyword ?? "").filter(
    (teacher) =>
      (statuses.length === 0 || statuses.includes(paymentStatusOf(teacher))) &&
      (types.length === 0 || (teacher.salaryType !== null && types.includes(teacher.salaryType))) &&
      (start === undefined ||
        teacher.createdAt < start.createdAt ||
        (teacher.createdAt === start.createdAt && teacher.id < start.id)),
  );
  const page = rows.slice(0, pagination.numItems);
  const taught = classesOf(
    db,
    schoolId,
    page.map((teacher) => teacher.id),
  );
  const picture = defaultPicture(context);
  const last = page.at(-1);
  return {
    status: "success",
    payload: {
      teachers: page.map(
        (teacher): TeacherRow => ({
          _id: teacher.id,
          name: teacher.name,
          last: teacher.last,
          username: teacher.username,
          email: teacher.email,
          phoneNumber: teacher.phone,
          profilePicture: teacher.profilePicture ?? picture,
          cardKey: teacher.cardKey,
          classrooms: taught.get(teacher.id) ?? [],
          salaryType: teacher.salaryType,
          salaryAmount: teacher.salaryAmount,
          paymentStatus: paymentStatusOf(teacher),
          debt: teacher.salaryDebt,
        }),
      ),
      cursor: rows.length > pagination.numItems && last !== undefined ? encodeCursor(last) : null,
    },
  };
}

/**
 * Teachers the school may take on: those who left it, and teachers registered on the platform
 * whose username is not among the school's present people.
 */
export function searchTeachers({
  body,
  context,
}: Call<"/classroom/search-teachers">): Reply<"/classroom/search-teachers"> {
  const { db, schoolId } = context;
  const picture = defaultPicture(context);
  const former = db
    .select()
    .from(people)
    .where(
      and(
        eq(people.schoolId, schoolId),
        eq(people.kind, "teacher"),
        isNotNull(people.leftAt),
        nameOrContactHolds(body.keyword),
      ),
    )
    .orderBy(desc(people.leftAt))
    .limit(20)
    .all();
  const present = new Set(
    db
      .select({ username: people.username })
      .from(people)
      .where(and(eq(people.schoolId, schoolId), isNull(people.leftAt)))
      .all()
      .map((row) => row.username),
  );
  const pattern = containing(body.keyword.trim());
  const registered = db
    .select()
    .from(accounts)
    .where(
      and(
        eq(accounts.userType, "teacher"),
        body.keyword.trim() === ""
          ? undefined
          : or(
              sql`(${accounts.name} || ' ' || coalesce(${accounts.last}, '')) like ${pattern} escape '\\'`,
              sql`${accounts.username} like ${pattern} escape '\\'`,
            ),
      ),
    )
    .limit(20)
    .all()
    .filter((account) => !present.has(account.username));
  return {
    status: "success",
    payload: {
      teachers: [
        ...former.map((teacher) => ({
          _id: teacher.id,
          name: teacher.name,
          last: teacher.last,
          username: teacher.username,
          email: teacher.email,
          profilePicture: teacher.profilePicture ?? picture,
        })),
        ...registered.map((account) => ({
          _id: account.id,
          name: account.name,
          last: account.last ?? "",
          username: account.username,
          email: account.email,
          profilePicture: account.profilePicture ?? picture,
        })),
      ].slice(0, 20),
    },
  };
}

function newCardKey(): string {
  return randomBytes(12).toString("base64url");
}

/** Takes the teachers on: a former one comes back with their record, a platform teacher gets one. */
export function addSchoolTeacher({
  body,
  context,
}: Call<"/classroom/add-school-teacher">): Reply<"/classroom/add-school-teacher"> {
  const { schoolId } = context;
  return context.db.transaction((db) => {
    const added: string[] = [];
    for (const id of new Set(body.teachers)) {
      const former = teacherOf(db, schoolId, id, true);
      if (former !== undefined) {
        if (former.leftAt === null) continue;
        db.update(people).set({ leftAt: null }).where(eq(people.id, former.id)).run();
        added.push(former.id);
        continue;
      }
      const account = db
        .select()
        .from(accounts)
        .where(and(eq(accounts.id, id), eq(accounts.userType, "teacher")))
        .get();
      if (account === undefined) continue;
      const known = db
        .select()
        .from(people)
        .where(and(eq(people.schoolId, schoolId), eq(people.username, account.username)))
        .get();
      if (known !== undefined) {
        if (known.kind !== "teacher" || known.leftAt === null) continue;
        db.update(people).set({ leftAt: null }).where(eq(people.id, known.id)).run();
        added.push(known.id);
        continue;
      }
      const personId = newId();
      db.insert(people)
        .values({
          id: personId,
          schoolId,
          kind: "teacher",
          name: account.name,
          last: account.last ?? "",
          username: account.username,
          email: account.email,
          phone: account.phone,
          gender: account.gender,
          birthDate: account.birthDate,
          profilePicture: account.profilePicture,
          cardKey: newCardKey(),
          wilaya: account.wilaya,
          commune: account.commune,
          createdAt: context.now(),
        })
        .run();
      added.push(personId);
    }
    if (added.length === 0) return { status: "error", message: texts.nobodyToAdd[context.locale] };
    return { status: "success", message: texts.added[context.locale], payload: { teachers: added } };
  });
}

function relationOf(teacher: PersonRow): TeacherRelation {
  return {
    salaryType: teacher.salaryType,
    salaryAmount: teacher.salaryAmount,
    isActive: teacher.leftAt === null,
  };
}

/** A teacher's profile; one who left the school is still shown, as inactive. */
export function getTeacherInfo({
  body,
  context,
}: Call<"/classroom/get-teacher-info">): Reply<"/classroom/get-teacher-info"> {
  const teacher = teacherOf(context.db, context.schoolId, body.teacherId, true);
  if (teacher === undefined) return { status: "error", message: texts.teacherMissing[context.locale] };
  return {
    status: "success",
    payload: {
      teacher: {
        _id: teacher.id,
        name: teacher.name,
        last: teacher.last,
        username: teacher.username,
        email: teacher.email,
        phoneNumber: teacher.phone,
        profilePicture: teacher.profilePicture ?? defaultPicture(context),
        relation: relationOf(teacher),
      },
      cardKey: teacher.cardKey,
    },
  };
}

export function updateTeacherRelation({
  body,
  context,
}: Call<"/classroom/update-teacher-relation">): Reply<"/classroom/update-teacher-relation"> {
  const teacher = teacherOf(context.db, context.schoolId, body.teacherId);
  if (teacher === undefined) return { status: "error", message: texts.teacherMissing[context.locale] };
  const { salaryType, salaryAmount } = body.relationData;
  const updated = { salaryType, salaryAmount: salaryAmount === null ? null : roundMoney(salaryAmount) };
  context.db.update(people).set(updated).where(eq(people.id, teacher.id)).run();
  return {
    status: "success",
    message: texts.relationSaved[context.locale],
    payload: { relation: relationOf({ ...teacher, ...updated }) },
  };
}

export function getTeacherClassrooms({
  body,
  context,
}: Call<"/classroom/get-teacher-classrooms">): Reply<"/classroom/get-teacher-classrooms"> {
  const { db, schoolId } = context;
  const teacher = teacherOf(db, schoolId, body.teacherId, true);
  if (teacher === undefined) return { status: "error", message: texts.teacherMissing[context.locale] };
  let after: { createdAt: number; id: string } | undefined;
  if (body.pagination.cursor !== null) {
    after = decodeCursor(body.pagination.cursor);
    if (after === undefined) return { status: "error", message: schoolTexts.cursorInvalid(context.locale) };
  }
  const start = after;
  const rows = teacherClassrooms(db, schoolId, teacher.id)
    .filter(
      (row) =>
        (body.status === "all" || (body.status === "active") === (row.archivedAt === null)) &&
        (start === undefined ||
          row.createdAt < start.createdAt ||
          (row.createdAt === start.createdAt && row.id < start.id)),
    )
    .sort((left, right) => right.createdAt - left.createdAt || (right.id < left.id ? -1 : 1));
  const page = rows.slice(0, body.pagination.numItems);
  const counted = (row: (typeof page)[number]) =>
    db
      .select({ count: sql<number>`count(*)` })
      .from(enrolments)
      .where(
        and(
          eq(enrolments.schoolId, schoolId),
          row.groupId === null ? eq(enrolments.classroomId, row.id) : eq(enrolments.groupId, row.groupId),
        ),
      )
      .get()?.count ?? 0;
  const last = page.at(-1);
  const more = rows.length > body.pagination.numItems && last !== undefined;
  return {
    status: "success",
    payload: {
      classrooms: page.map((row) => ({
        _id: row.id,
        title: row.title,
        level: row.level,
        field: row.field,
        studentsCount: counted(row),
        isActive: row.archivedAt === null,
      })),
      cursor: more ? encodeCursor(last) : null,
      isDone: !more,
    },
  };
}

/** The money between the school and a teacher, newest first, with the totals of all of it. */
export function getTeacherReceipts({
  body,
  context,
}: Call<"/classroom/get-teacher-receipts">): Reply<"/classroom/get-teacher-receipts"> {
  const { db, schoolId } = context;
  const teacher = teacherOf(db, schoolId, body.teacherId, true);
  if (teacher === undefined) return { status: "error", message: texts.teacherMissing[context.locale] };
  let after: { createdAt: number; id: string } | undefined;
  if (body.pagination.cursor !== null) {
    after = decodeCursor(body.pagination.cursor);
    if (after === undefined) return { status: "error", message: schoolTexts.cursorInvalid(context.locale) };
  }
  const all = db
    .select()
    .from(receipts)
    .where(
      and(
        eq(receipts.schoolId, schoolId),
        or(eq(receipts.senderId, teacher.id), eq(receipts.receiverId, teacher.id)),
      ),
    )
    .orderBy(desc(receipts.date), desc(receipts.id))
    .all();
  const succeeded = all.filter((receipt) => receipt.status === "success");
  const toSchool = roundMoney(
    succeeded
      .filter((receipt) => receipt.senderId === teacher.id)
      .reduce((sum, receipt) => sum + receipt.value, 0),
  );
  const toTeacher = roundMoney(
    succeeded
      .filter((receipt) => receipt.receiverId === teacher.id)
      .reduce((sum, receipt) => sum + receipt.value, 0),
  );
  const start = after;
  const rest = all.filter(
    (receipt) =>
      start === undefined ||
      receipt.date < start.createdAt ||
      (receipt.date === start.createdAt && receipt.id < start.id),
  );
  const page = rest.slice(0, body.pagination.numItems);
  const last = page.at(-1);
  const more = rest.length > body.pagination.numItems && last !== undefined;
  // The other party is the school or an outsider: its name travels beside.
  const party = (id: string | null) =>
    id === teacher.id ? { _id: teacher.id, name: teacher.name, last: teacher.last } : null;
  return {
    status: "success",
    payload: {
      stats: {
        totalAmount: roundMoney(toSchool + toTeacher),
        totalFromTeacherToSchool: toSchool,
        totalFromSchoolToTeacher: toTeacher,
      },
      receipts: page.map((receipt) => ({
        _id: receipt.id,
        value: receipt.value,
        date: receipt.date,
        type: receipt.type,
        status: receipt.status,
        method: receipt.gateway,
        ...(receipt.title || receipt.note ? { description: receipt.title ?? receipt.note ?? "" } : {}),
        sender: party(receipt.senderId),
        receiver: party(receipt.receiverId),
        senderName: receipt.senderName,
        receiverName: receipt.receiverName,
      })),
      cursor: more ? encodeCursor({ createdAt: last.date, id: last.id }) : null,
      isDone: !more,
    },
  };
}
