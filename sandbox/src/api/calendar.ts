import type { AttendanceAttachment, AttendanceRecord, EventInfo } from "@kelto/contract";
import { and, asc, eq, inArray, isNull, like, or } from "drizzle-orm";
import { newId } from "../accounts/secret";
import { enrolmentBalances } from "../database/debts";
import type { Queries } from "../database/open";
import {
  attachments,
  attendances,
  calendarEvents,
  classrooms,
  groups,
  marks,
  markValues,
  people,
} from "../database/schema";
import type { Locale } from "../messages";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import {
  eventRecord,
  listEvents,
  readEvent,
  readEventKey,
  studentsOf,
  writtenEvent,
} from "./calendar-events";
import type { Call, Reply, SchoolContext } from "./context";

const calendarTexts = {
  eventMissing: {
    en: "This event does not exist in your school's calendar.",
    fr: "Cet événement n'existe pas dans le calendrier de votre école.",
    ar: "هذا الحدث غير موجود في رزنامة مدرستك.",
  },
  classroomMissing: {
    en: "This class is not part of your school.",
    fr: "Cette classe ne fait pas partie de votre école.",
    ar: "هذا القسم ليس من مدرستك.",
  },
  endBeforeStart: {
    en: "An event must end after it starts.",
    fr: "Un événement doit se terminer après son début.",
    ar: "يجب أن ينتهي الحدث بعد بدايته.",
  },
  rangeTooLong: {
    en: "Ask for at most 100 days of the calendar at a time.",
    fr: "Demandez au plus 100 jours du calendrier à la fois.",
    ar: "اطلب 100 يوم على الأكثر من الرزنامة في كل مرة.",
  },
  studentMissing: {
    en: "This student is not expected at this event.",
    fr: "Cet élève n'est pas attendu à cet événement.",
    ar: "هذا التلميذ غير معني بهذا الحدث.",
  },
  created: { en: "Event created successfully!", fr: "Événement créé !", ar: "تم إنشاء الحدث بنجاح!" },
  updated: { en: "Event updated successfully!", fr: "Événement mis à jour !", ar: "تم تحديث الحدث بنجاح!" },
  attendanceSaved: {
    en: "Attendance updated successfully!",
    fr: "Présence mise à jour !",
    ar: "تم تحديث الحضور بنجاح!",
  },
} satisfies Record<string, Record<Locale, string>>;

const say = (context: SchoolContext, key: keyof typeof calendarTexts) => calendarTexts[key][context.locale];
const refuse = (context: SchoolContext, key: keyof typeof calendarTexts) =>
  ({ status: "error", message: say(context, key) }) as const;

const day = 86_400_000;

export function getEvents({
  body,
  context,
}: Call<"/attendance/get-events">): Reply<"/attendance/get-events"> {
  const from = body.date;
  const to = body.withRange && body.endDate !== undefined ? body.endDate : from + day - 1;
  if (to < from) return { status: "success", payload: { events: [] } };
  if (to - from > 100 * day) return refuse(context, "rangeTooLong");
  return { status: "success", payload: { events: listEvents(context.db, context.schoolId, from, to) } };
}

function classroomOfSchool(db: Queries, schoolId: string, id: string) {
  return db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.schoolId, schoolId), eq(classrooms.id, id)))
    .get();
}

export function createEvent({
  body,
  context,
}: Call<"/attendance/create-event">): Reply<"/attendance/create-event"> {
  const data = body.eventData;
  if (data.endTime <= data.date) return refuse(context, "endBeforeStart");
  const classroom =
    data.classroom === null || data.classroom === undefined
      ? undefined
      : classroomOfSchool(context.db, context.schoolId, data.classroom);
  if (data.classroom && classroom === undefined) return refuse(context, "classroomMissing");
  const row = {
    id: newId(),
    schoolId: context.schoolId,
    type: "session" as const,
    subType: data.subType ?? "additional",
    title: null,
    description: data.description ?? null,
    date: data.date,
    endTime: data.endTime,
    status: null,
    isDayBased: false,
    isOnline: data.isOnline ?? false,
    link: data.isOnline && data.link ? data.link : null,
    classroomId: classroom?.id ?? null,
    groupId: classroom?.groupId ?? null,
    receiptId: null,
    createdAt: context.now(),
  };
  context.db.insert(calendarEvents).values(row).run();
  return {
    status: "success",
    message: say(context, "created"),
    payload: { event: eventRecord(context.db, context.schoolId, row) },
  };
}

export function updateEvent({
  body,
  context,
}: Call<"/attendance/update-event">): Reply<"/attendance/update-event"> {
  const data = body.eventData;
  return context.db.transaction((db) => {
    const now = context.now();
    const row = writtenEvent(db, context.schoolId, body.eventId, now);
    if (row === undefined) return refuse(context, "eventMissing");
    const date = data.date ?? row.date;
    const endTime = data.endTime === undefined ? row.endTime : data.endTime;
    if (endTime !== null && !row.isDayBased && endTime <= date) return refuse(context, "endBeforeStart");
    const status =
      data.status === undefined ? row.status : data.status === "cancelled" ? "canceled" : data.status;
    const isOnline = data.isOnline ?? row.isOnline;
    const changes = {
      subType: data.subType === undefined ? row.subType : data.subType,
      // A cancellation sends an empty description: the reason is not kept with the event.
      description: data.description === undefined ? row.description : data.description || null,
      date,
      endTime,
      status,
      isOnline,
      link: !isOnline ? null : data.link === undefined ? row.link : data.link || null,
    };
    db.update(calendarEvents).set(changes).where(eq(calendarEvents.id, row.id)).run();
    // A weekly occurrence moved elsewhere leaves its slot: that week it is not held there.
    if (readEventKey(body.eventId).kind === "weekly" && date !== row.date) {
      db.insert(calendarEvents)
        .values({ ...row, id: newId(), status: "canceled", createdAt: now })
        .run();
    }
    const saved = { ...row, ...changes };
    return {
      status: "success",
      message: say(context, "updated"),
      payload: { event: eventRecord(db, context.schoolId, saved) },
    };
  });
}

const rate = (part: number, whole: number) => (whole === 0 ? 0 : Math.round((part / whole) * 1000) / 10);

export function getEventInfo({
  body,
  context,
}: Call<"/attendance/get-event-info">): Reply<"/attendance/get-event-info"> {
  const { db, schoolId } = context;
  const row = readEvent(db, schoolId, body.eventId, context.now());
  if (row === undefined) return refuse(context, "eventMissing");
  const info: EventInfo = {};
  if (row.type === "session" || row.type === "mark" || row.type === "canteen") {
    const expected = studentsOf(db, schoolId, row);
    const marked = db.select().from(attendances).where(eq(attendances.eventId, row.id)).all();
    const presence = new Map(marked.map((entry) => [entry.studentId, entry.isPresent]));
    const present = expected.filter((id) => presence.get(id) === true).length;
    const absent = expected.filter((id) => presence.get(id) === false).length;
    info.attendance = {
      total: expected.length,
      present,
      absent,
      unmarked: expected.length - present - absent,
      presentRate: rate(present, expected.length),
    };
    const balances = enrolmentBalances(db, schoolId, expected);
    const owing = new Map<string, { debt: number; paid: number }>();
    for (const balance of balances) {
      const sum = owing.get(balance.studentId) ?? { debt: 0, paid: 0 };
      owing.set(balance.studentId, { debt: sum.debt + balance.debt, paid: sum.paid + balance.paid });
    }
    const standing = expected.map((id) => owing.get(id) ?? { debt: 0, paid: 0 });
    const paid = standing.filter((entry) => entry.debt === 0).length;
    const unpaid = standing.filter((entry) => entry.debt > 0 && entry.paid === 0).length;
    info.payment = {
      paid,
      debt: expected.length - paid - unpaid,
      unpaid,
      paidRate: rate(paid, expected.length),
    };
    if (row.type === "canteen") {
      const menu = eventRecord(db, schoolId, row).cantine;
      info.revenue = menu?.isPaid ? present * (menu.price ?? 0) : 0;
    }
  }
  if (row.type === "mark") {
    const mark = db.select().from(marks).where(eq(marks.eventId, row.id)).get();
    if (mark !== undefined) {
      const values = db
        .select({ value: markValues.value })
        .from(markValues)
        .where(eq(markValues.markId, mark.id))
        .all()
        .flatMap((entry) => (entry.value === null ? [] : [entry.value]));
      info.mark = {
        _id: mark.id,
        title: mark.title,
        type: mark.type,
        coefficient: mark.coefficient,
        maxValue: mark.maxValue,
      };
      info.markStats = {
        average:
          values.length === 0
            ? null
            : Math.round((values.reduce((sum, value) => sum + value, 0) / values.length) * 100) / 100,
        min: values.length === 0 ? null : Math.min(...values),
        max: values.length === 0 ? null : Math.max(...values),
        gradedCount: values.length,
        totalStudents: info.attendance?.total ?? values.length,
      };
    }
  }
  return { status: "success", payload: info };
}

type AttendanceRow = typeof attendances.$inferSelect;
type PersonRow = typeof people.$inferSelect;

/** The records of attachment ids that belong to the school, in order; unknown ids are left out. */
export function attachmentRecords(db: Queries, schoolId: string, ids: string[]): AttendanceAttachment[] {
  if (ids.length === 0) return [];
  const rows = db
    .select()
    .from(attachments)
    .where(and(eq(attachments.schoolId, schoolId), inArray(attachments.id, ids)))
    .all();
  const byId = new Map(rows.map((row) => [row.id, row]));
  return ids.flatMap((id) => {
    const row = byId.get(id);
    return row === undefined
      ? []
      : [{ _id: row.id, url: row.url, title: row.title, type: row.type, size: row.size }];
  });
}

function attendanceRecord(
  context: Pick<SchoolContext, "origins" | "schoolId"> & { db: Queries },
  student: PersonRow,
  row: AttendanceRow | undefined,
  paymentStatus: string | undefined,
): AttendanceRecord {
  const picture = student.profilePicture ?? publicUrl(context.origins.storage, defaultPictureName);
  return {
    _id: row?.id ?? null,
    student: { _id: student.id, name: student.name, last: student.last, profilePicture: picture },
    studentId: student.id,
    isPresent: row?.isPresent ?? null,
    presentTime: row?.presentTime ?? null,
    absenceReason: row?.absenceReason ?? null,
    note: row?.note ?? null,
    absenceDecision: row?.absenceDecision ?? null,
    attachments: attachmentRecords(context.db, context.schoolId, row?.attachments ?? []),
    ...(paymentStatus === undefined ? {} : { relation: { paymentStatus } }),
  };
}

/** Where each student stands with the school's money: "paid", "debt" (part paid) or "unpaid". */
function paymentStatuses(db: Queries, schoolId: string, studentIds: string[]): Map<string, string> {
  const sums = new Map<string, { debt: number; paid: number }>();
  for (const balance of enrolmentBalances(db, schoolId, studentIds)) {
    const sum = sums.get(balance.studentId) ?? { debt: 0, paid: 0 };
    sums.set(balance.studentId, { debt: sum.debt + balance.debt, paid: sum.paid + balance.paid });
  }
  return new Map(
    [...sums].map(([id, sum]) => [id, sum.debt === 0 ? "paid" : sum.paid === 0 ? "unpaid" : "debt"]),
  );
}

export function getAttendanceEvent({
  body,
  context,
}: Call<"/attendance/get-attendance-event">): Reply<"/attendance/get-attendance-event"> {
  const { db, schoolId } = context;
  const row = readEvent(db, schoolId, body.eventId, context.now());
  if (row === undefined) return refuse(context, "eventMissing");
  const expected = studentsOf(db, schoolId, row);
  const offset = body.pagination.cursor === null ? 0 : Number(body.pagination.cursor);
  if (!Number.isSafeInteger(offset) || offset < 0)
    return { status: "success", payload: { attendances: [], isDone: true, cursor: null } };
  const keyword = body.keyword?.trim().toLowerCase() ?? "";
  const students =
    expected.length === 0
      ? []
      : db
          .select()
          .from(people)
          .where(
            and(
              eq(people.schoolId, schoolId),
              inArray(people.id, expected),
              isNull(people.leftAt),
              keyword === ""
                ? undefined
                : or(like(people.name, `%${keyword}%`), like(people.last, `%${keyword}%`)),
            ),
          )
          .orderBy(asc(people.name), asc(people.last), asc(people.id))
          .all();
  const page = students.slice(offset, offset + body.pagination.numItems);
  const pageIds = page.map((student) => student.id);
  const rows =
    pageIds.length === 0
      ? []
      : db
          .select()
          .from(attendances)
          .where(and(eq(attendances.eventId, row.id), inArray(attendances.studentId, pageIds)))
          .all();
  const byStudent = new Map(rows.map((entry) => [entry.studentId, entry]));
  const statuses = paymentStatuses(db, schoolId, pageIds);
  const next = offset + page.length;
  return {
    status: "success",
    payload: {
      attendances: page.map((student) =>
        attendanceRecord(context, student, byStudent.get(student.id), statuses.get(student.id) ?? "paid"),
      ),
      isDone: next >= students.length,
      cursor: next >= students.length ? null : String(next),
    },
  };
}

function expectedStudent(
  db: Queries,
  schoolId: string,
  row: Parameters<typeof studentsOf>[2],
  studentId: string,
) {
  if (!studentsOf(db, schoolId, row).includes(studentId)) return undefined;
  return db
    .select()
    .from(people)
    .where(and(eq(people.schoolId, schoolId), eq(people.id, studentId)))
    .get();
}

export function getAttendanceStudent({
  body,
  context,
}: Call<"/attendance/get-attendance-student">): Reply<"/attendance/get-attendance-student"> {
  const row = readEvent(context.db, context.schoolId, body.eventId, context.now());
  if (row === undefined) return refuse(context, "eventMissing");
  const student = expectedStudent(context.db, context.schoolId, row, body.studentId);
  if (student === undefined) return { status: "success", payload: { attendance: null } };
  const record = context.db
    .select()
    .from(attendances)
    .where(and(eq(attendances.eventId, row.id), eq(attendances.studentId, student.id)))
    .get();
  return {
    status: "success",
    payload: { attendance: attendanceRecord(context, student, record, undefined) },
  };
}

/** The stored ids of the documents a justification keeps: records by id, bare addresses by URL. */
function attachmentIds(db: Queries, schoolId: string, given: AttendanceAttachment[]): string[] {
  const ids = given.flatMap((entry) => (typeof entry === "string" ? [] : entry._id ? [entry._id] : []));
  const urls = given.flatMap((entry) => (typeof entry === "string" ? [entry] : entry._id ? [] : [entry.url]));
  const rows =
    ids.length + urls.length === 0
      ? []
      : db
          .select({ id: attachments.id, url: attachments.url })
          .from(attachments)
          .where(
            and(
              eq(attachments.schoolId, schoolId),
              or(
                ids.length === 0 ? undefined : inArray(attachments.id, ids),
                urls.length === 0 ? undefined : inArray(attachments.url, urls),
              ),
            ),
          )
          .all();
  return [...new Set(rows.map((entry) => entry.id))];
}

export function updateAttendanceStudent({
  body,
  context,
}: Call<"/attendance/update-attendance-student">): Reply<"/attendance/update-attendance-student"> {
  const data = body.attendanceData;
  return context.db.transaction((db) => {
    const now = context.now();
    const known = readEvent(db, context.schoolId, body.eventId, now);
    if (known === undefined) return refuse(context, "eventMissing");
    const student = expectedStudent(db, context.schoolId, known, body.studentId);
    if (student === undefined) return refuse(context, "studentMissing");
    const row = writtenEvent(db, context.schoolId, body.eventId, now);
    if (row === undefined) return refuse(context, "eventMissing");
    const existing = db
      .select()
      .from(attendances)
      .where(and(eq(attendances.eventId, row.id), eq(attendances.studentId, student.id)))
      .get();
    const documents = data.attachments ?? data.attachements;
    const isPresent = data.isPresent === undefined ? (existing?.isPresent ?? null) : data.isPresent;
    const values = {
      isPresent,
      // Present students have nothing to justify.
      absenceReason: isPresent === true ? null : data.absenceReason || null,
      note: data.note === undefined ? (existing?.note ?? null) : data.note || null,
      absenceDecision:
        data.absenceDecision === undefined ? (existing?.absenceDecision ?? null) : data.absenceDecision,
      attachments:
        documents === undefined
          ? (existing?.attachments ?? [])
          : attachmentIds(db, context.schoolId, documents),
      presentTime: isPresent === true ? (existing?.presentTime ?? null) : null,
      updatedAt: now,
    };
    let saved: AttendanceRow;
    if (existing === undefined) {
      saved = { id: newId(), schoolId: context.schoolId, eventId: row.id, studentId: student.id, ...values };
      db.insert(attendances).values(saved).run();
    } else {
      saved = { ...existing, ...values };
      db.update(attendances).set(values).where(eq(attendances.id, existing.id)).run();
    }
    return {
      status: "success",
      message: say(context, "attendanceSaved"),
      payload: { attendance: attendanceRecord({ ...context, db }, student, saved, undefined) },
    };
  });
}

export function getSchoolSubjects({
  body,
  context,
}: Call<"/classroom/get-school-subjects">): Reply<"/classroom/get-school-subjects"> {
  const keyword = body.keyword.trim();
  const rows = context.db
    .select({ id: classrooms.id, title: classrooms.title, group: groups.title })
    .from(classrooms)
    .leftJoin(groups, eq(groups.id, classrooms.groupId))
    .where(
      and(
        eq(classrooms.schoolId, context.schoolId),
        isNull(classrooms.archivedAt),
        keyword === ""
          ? undefined
          : or(like(classrooms.title, `%${keyword}%`), like(groups.title, `%${keyword}%`)),
      ),
    )
    .orderBy(asc(groups.title), asc(classrooms.title))
    .limit(20)
    .all();
  return {
    status: "success",
    payload: {
      subjects: rows.map((row) => ({
        _id: row.id,
        title: row.group === null ? row.title : `${row.group} · ${row.title}`,
      })),
    },
  };
}
