import type { GroupSubject, SubjectData, UnitStudentRow } from "@kelto/contract";
import { and, asc, desc, eq, gte, inArray, isNull, max, or } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { enrolmentBalances } from "../database/debts";
import type { Queries } from "../database/open";
import { minutesOf, occurrenceOn, scheduleDayOf } from "../database/schedule";
import {
  attendances,
  calendarEvents,
  classrooms,
  enrolments,
  fees,
  groups,
  people,
  receipts,
  schools,
} from "../database/schema";
import type { Locale } from "../messages";
import { schoolShapes } from "../seed/catalogue";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import { scheduleOf, writeSchedule } from "./class-unit";
import type { Call, Reply, SchoolContext } from "./context";
import { decodeCursor, encodeCursor } from "./notifications";
import { nameOrContactHolds } from "./person-search";
import { schoolTexts } from "./school-texts";

const day = 24 * 60 * 60 * 1000;

const texts = {
  subjectMissing: {
    en: "This subject does not exist or belongs to another group.",
    fr: "Cette matière n'existe pas ou appartient à un autre groupe.",
    ar: "هذه المادة غير موجودة أو تتبع مجموعة أخرى.",
  },
  teacherMissing: {
    en: "Choose a teacher of your school.",
    fr: "Choisissez un enseignant de votre école.",
    ar: "اختر أستاذًا من مدرستك.",
  },
  sessionInvalid: {
    en: "A session needs a day of the week and start and end times.",
    fr: "Une séance a besoin d'un jour de la semaine et d'heures de début et de fin.",
    ar: "تحتاج الحصة إلى يوم من الأسبوع ووقتي بداية ونهاية.",
  },
  datesReversed: {
    en: "The end date comes before the start date.",
    fr: "La date de fin précède la date de début.",
    ar: "تاريخ النهاية يسبق تاريخ البداية.",
  },
} satisfies Record<string, Record<Locale, string>>;

const said = (context: SchoolContext, key: keyof typeof texts) => texts[key][context.locale];

type ClassroomRow = typeof classrooms.$inferSelect;

function groupOf(db: Queries, schoolId: string, groupId: string) {
  return db
    .select()
    .from(groups)
    .where(and(eq(groups.id, groupId), eq(groups.schoolId, schoolId)))
    .get();
}

function subjectOf(db: Queries, schoolId: string, classroomId: string, groupId?: string) {
  const row = db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.id, classroomId), eq(classrooms.schoolId, schoolId)))
    .get();
  if (row === undefined || row.groupId === null) return undefined;
  return groupId === undefined || row.groupId === groupId ? row : undefined;
}

function presentTeacher(db: Queries, schoolId: string, teacherId: string) {
  return db
    .select({ _id: people.id, name: people.name, last: people.last })
    .from(people)
    .where(
      and(
        eq(people.id, teacherId),
        eq(people.schoolId, schoolId),
        eq(people.kind, "teacher"),
        isNull(people.leftAt),
      ),
    )
    .get();
}

/** The first start of a weekly session at or after `now`, within the subject's dates. */
export function nextSession(
  schedule: readonly { day: string; startTime: string; isOnline: boolean }[],
  now: number,
  dates: { startDate: number | null; endDate: number | null },
): { date: number; isOnline: boolean } | undefined {
  let best: { date: number; isOnline: boolean } | undefined;
  for (let offset = 0; offset <= 7; offset++) {
    const instant = now + offset * day;
    for (const session of schedule) {
      if (session.day !== scheduleDayOf(instant) || minutesOf(session.startTime) === undefined) continue;
      const { date } = occurrenceOn({ ...session, endTime: session.startTime }, instant);
      // The end date is a day: sessions on it still take place.
      if (date < now || (dates.startDate !== null && date < dates.startDate)) continue;
      if (dates.endDate !== null && date >= dates.endDate + day) continue;
      if (best === undefined || date < best.date) best = { date, isOnline: session.isOnline };
    }
    if (best !== undefined) return best;
  }
  return best;
}

function subjectRecord(db: Queries, row: ClassroomRow, now: number): GroupSubject {
  const schedule = scheduleOf(db, row.id);
  const teacher =
    row.teacherId === null
      ? undefined
      : db
          .select({ _id: people.id, name: people.name, last: people.last })
          .from(people)
          .where(eq(people.id, row.teacherId))
          .get();
  const event = nextSession(schedule, now, row);
  return {
    _id: row.id,
    title: row.title,
    field: row.field,
    coefficient: row.coefficient,
    ...(teacher === undefined ? {} : { teacher }),
    schedule,
    startDate: row.startDate,
    endDate: row.endDate,
    ...(event === undefined ? {} : { event }),
  };
}

/** What is wrong with a subject as sent, or undefined when it can be stored. */
function refusalOf(db: Queries, context: SchoolContext, data: SubjectData): string | undefined {
  if (presentTeacher(db, context.schoolId, data.teacher) === undefined)
    return said(context, "teacherMissing");
  if (data.startDate !== null && data.endDate !== null && data.endDate < data.startDate)
    return said(context, "datesReversed");
  const days = new Set(["0", "1", "2", "3", "4", "5", "6"]);
  for (const session of data.schedule) {
    if (
      !days.has(session.day) ||
      minutesOf(session.startTime) === undefined ||
      minutesOf(session.endTime) === undefined
    )
      return said(context, "sessionInvalid");
  }
  return undefined;
}

export function getGroupSubjects({
  body,
  context,
}: Call<"/classroom/get-group-subjects">): Reply<"/classroom/get-group-subjects"> {
  const { db, schoolId } = context;
  if (groupOf(db, schoolId, body.groupId) === undefined)
    return { status: "error", message: schoolTexts.unitMissing(context.locale) };
  const now = context.now();
  const rows = db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.groupId, body.groupId), eq(classrooms.schoolId, schoolId)))
    .orderBy(asc(classrooms.title), asc(classrooms.id))
    .all();
  return { status: "success", payload: rows.map((row) => subjectRecord(db, row, now)) };
}

export function createGroupSubject({
  body,
  context,
}: Call<"/classroom/create-group-subject">): Reply<"/classroom/create-group-subject"> {
  return context.db.transaction((db) => {
    const group = groupOf(db, context.schoolId, body.groupId);
    if (group === undefined) return { status: "error", message: schoolTexts.unitMissing(context.locale) };
    const data = body.subjectData;
    const refused = refusalOf(db, context, data);
    if (refused !== undefined) return { status: "error", message: refused };
    const id = newId();
    // A subject takes its group's framing and colour; its students and pricing are the group's.
    db.insert(classrooms)
      .values({
        id,
        schoolId: context.schoolId,
        groupId: group.id,
        title: data.title.trim(),
        field: data.field,
        level: group.level,
        academicYear: group.academicYear,
        majors: group.major === null ? [] : [group.major],
        teacherId: data.teacher,
        coefficient: data.coefficient,
        color: group.color,
        startDate: data.startDate,
        endDate: data.endDate,
        createdAt: context.now(),
      })
      .run();
    writeSchedule(db, context.schoolId, id, data.schedule);
    const row = subjectOf(db, context.schoolId, id) as ClassroomRow;
    return { status: "success", payload: subjectRecord(db, row, context.now()) };
  });
}

export function updateGroupSubject({
  body,
  context,
}: Call<"/classroom/update-group-subject">): Reply<"/classroom/update-group-subject"> {
  return context.db.transaction((db) => {
    const subject = subjectOf(db, context.schoolId, body.classroomId);
    if (subject === undefined) return { status: "error", message: said(context, "subjectMissing") };
    const data = body.classroomData;
    const refused = refusalOf(db, context, data);
    if (refused !== undefined) return { status: "error", message: refused };
    db.update(classrooms)
      .set({
        title: data.title.trim(),
        field: data.field,
        teacherId: data.teacher,
        coefficient: data.coefficient,
        startDate: data.startDate,
        endDate: data.endDate,
      })
      .where(eq(classrooms.id, subject.id))
      .run();
    if (body.scheduleChanged) writeSchedule(db, context.schoolId, subject.id, data.schedule);
    const row = subjectOf(db, context.schoolId, subject.id) as ClassroomRow;
    return { status: "success", payload: subjectRecord(db, row, context.now()) };
  });
}

/** A subject goes with its timetable, sessions, marks and posts. */
export function deleteGroupSubject({
  body,
  context,
}: Call<"/classroom/delete-group-subject">): Reply<"/classroom/delete-group-subject"> {
  return context.db.transaction((db) => {
    const subject = subjectOf(db, context.schoolId, body.classroomId, body.groupId);
    if (subject === undefined) return { status: "error", message: said(context, "subjectMissing") };
    db.delete(classrooms).where(eq(classrooms.id, subject.id)).run();
    return { status: "success" };
  });
}

type Mode = "monthly" | "sessional" | "hourly";

/** What is left of what a student bought: days of a monthly period, sessions or hours not yet attended. */
function remainingOf(
  db: Queries,
  enrolment: { studentId: string; classroomId: string | null; groupId: string | null },
  bought: { itemsNumber: number; startDate: number; endDate: number | null },
  mode: Mode,
  now: number,
): number {
  if (mode === "monthly") {
    return bought.endDate === null ? 0 : Math.max(0, Math.ceil((bought.endDate - now) / day));
  }
  const attended = db
    .select({ date: calendarEvents.date, endTime: calendarEvents.endTime })
    .from(attendances)
    .innerJoin(calendarEvents, eq(calendarEvents.id, attendances.eventId))
    .leftJoin(classrooms, eq(classrooms.id, calendarEvents.classroomId))
    .where(
      and(
        eq(attendances.studentId, enrolment.studentId),
        eq(attendances.isPresent, true),
        gte(calendarEvents.date, bought.startDate),
        enrolment.classroomId !== null
          ? eq(calendarEvents.classroomId, enrolment.classroomId)
          : or(
              eq(calendarEvents.groupId, enrolment.groupId ?? ""),
              eq(classrooms.groupId, enrolment.groupId ?? ""),
            ),
      ),
    )
    .all();
  const used =
    mode === "sessional"
      ? attended.length
      : attended.reduce(
          (hours, event) => hours + Math.max(0, (event.endTime ?? event.date) - event.date),
          0,
        ) /
        (60 * 60 * 1000);
  return Math.max(0, Math.round((bought.itemsNumber - used) * 100) / 100);
}

/**
 * The students of one class or group, newest enrolment first, each with what they paid for it.
 * A subject of a group lists the group's students.
 */
export function getPayment({ body, context }: Call<"/payment/get-payment">): Reply<"/payment/get-payment"> {
  const { db, schoolId } = context;
  const missing = { status: "error", message: schoolTexts.unitMissing(context.locale) } as const;
  let owner: { classroomId: string } | { groupId: string };
  let mode: Mode | null;
  if (body.itemType === "group") {
    const group = groupOf(db, schoolId, body.itemId);
    if (group === undefined) return missing;
    owner = { groupId: group.id };
    mode = group.mode === "elements" ? null : (group.mode as Mode | null);
  } else {
    const classroom = db
      .select()
      .from(classrooms)
      .where(and(eq(classrooms.id, body.itemId), eq(classrooms.schoolId, schoolId)))
      .get();
    if (classroom === undefined) return missing;
    owner = classroom.groupId === null ? { classroomId: classroom.id } : { groupId: classroom.groupId };
    mode = classroom.mode === "elements" ? null : (classroom.mode as Mode | null);
  }
  let after: { createdAt: number; id: string } | undefined;
  if (body.pagination.cursor !== null) {
    after = decodeCursor(body.pagination.cursor);
    if (after === undefined) return { status: "error", message: schoolTexts.cursorInvalid(context.locale) };
  }
  const school = db.select({ type: schools.schoolType }).from(schools).where(eq(schools.id, schoolId)).get();
  const charges = schoolShapes[school?.type ?? "support"].payment;
  const keyword = body.filters?.keyword?.trim() ?? "";
  const rows = db
    .select({ enrolment: enrolments, person: people })
    .from(enrolments)
    .innerJoin(people, eq(people.id, enrolments.studentId))
    .where(
      and(
        eq(enrolments.schoolId, schoolId),
        "classroomId" in owner
          ? eq(enrolments.classroomId, owner.classroomId)
          : eq(enrolments.groupId, owner.groupId),
        isNull(people.leftAt),
        nameOrContactHolds(keyword),
      ),
    )
    .orderBy(desc(enrolments.createdAt), desc(enrolments.id))
    .all();
  const ids = rows.map((row) => row.enrolment.id);
  const balances = new Map(
    enrolmentBalances(
      db,
      schoolId,
      rows.map((row) => row.person.id),
    ).map((balance) => [balance.enrolmentId, balance]),
  );
  const lastPayments = new Map(
    ids.length === 0
      ? []
      : db
          .select({ enrolmentId: receipts.enrolmentId, date: max(receipts.date) })
          .from(receipts)
          .where(
            and(
              inArray(receipts.enrolmentId, ids),
              eq(receipts.type, "broker"),
              eq(receipts.status, "success"),
            ),
          )
          .groupBy(receipts.enrolmentId)
          .all()
          .map((row) => [row.enrolmentId, row.date]),
  );
  const deadlines = new Map(
    db
      .select({ id: fees.id, deadLine: fees.deadLine })
      .from(fees)
      .where(eq(fees.schoolId, schoolId))
      .all()
      .map((fee) => [fee.id, fee.deadLine]),
  );
  const wanted = body.filters?.paymentStatus ?? [];
  const now = context.now();
  const picture = publicUrl(context.origins.storage, defaultPictureName);
  const listed = rows
    .map(({ enrolment, person }) => {
      const balance = balances.get(enrolment.id);
      const taken = balance?.totalPrice ?? 0;
      const paid = balance?.paid ?? 0;
      const debt = balance?.debt ?? 0;
      const status =
        charges === "none" || taken <= 0 ? "free" : debt <= 0 ? "paid" : paid <= 0 ? "unpaid" : "debt";
      // Payments cover the fees in the order they fall due: the deadline is the first one not covered.
      let covered = paid;
      let deadline: number | null = null;
      const due = enrolment.selectedFees
        .map((fee) => ({ price: fee.price, deadLine: deadlines.get(fee.feeId) ?? null }))
        .sort((left, right) => (left.deadLine ?? Infinity) - (right.deadLine ?? Infinity));
      for (const fee of due) {
        if (covered >= fee.price) {
          covered -= fee.price;
          continue;
        }
        deadline = fee.deadLine;
        break;
      }
      if (charges === "modes") deadline = enrolment.endDate;
      const row: UnitStudentRow = {
        _id: enrolment.id,
        student: {
          _id: person.id,
          name: person.name,
          last: person.last,
          username: person.username,
          email: person.email,
          phoneNumber: person.phone,
          profilePicture: person.profilePicture ?? picture,
          cardKey: person.cardKey,
          _creationTime: person.createdAt,
        },
        paymentStatus: status,
        deadline,
        lastPaymentDate: lastPayments.get(enrolment.id) ?? null,
        debt,
        ...(charges === "modes" && mode !== null
          ? { remaining: remainingOf(db, enrolment, enrolment, mode, now), classroom: { mode } }
          : {}),
      };
      return { row, status, position: { createdAt: enrolment.createdAt, id: enrolment.id } };
    })
    .filter(
      ({ status, position }) =>
        (wanted.length === 0 || (wanted as string[]).includes(status)) &&
        (after === undefined ||
          position.createdAt < after.createdAt ||
          (position.createdAt === after.createdAt && position.id < after.id)),
    );
  const page = listed.slice(0, body.pagination.numItems);
  const last = page.at(-1);
  return {
    status: "success",
    payload: {
      data: {
        list: page.map((entry) => entry.row),
        cursor:
          listed.length > body.pagination.numItems && last !== undefined ? encodeCursor(last.position) : null,
      },
    },
  };
}
