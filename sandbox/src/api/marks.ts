import type { MarkData } from "@kelto/contract";
import { and, asc, eq, inArray, isNull, like, or } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import {
  attendances,
  calendarEvents,
  classrooms,
  enrolments,
  groups,
  marks,
  markValues,
  people,
} from "../database/schema";
import type { Locale } from "../messages";
import { findEventRow } from "./calendar-events";
import type { Call, Reply, SchoolContext } from "./context";
import { mean, resultsOf, round2 } from "./mark-results";

const markTexts = {
  groupMissing: {
    en: "This group is not one of your school's.",
    fr: "Ce groupe n'appartient pas à votre école.",
    ar: "هذا الفوج ليس من مدرستك.",
  },
  classroomMissing: {
    en: "This class is not one of your school's.",
    fr: "Cette classe n'appartient pas à votre école.",
    ar: "هذا القسم ليس من مدرستك.",
  },
  markMissing: {
    en: "This mark no longer exists.",
    fr: "Cette note n'existe plus.",
    ar: "هذه العلامة لم تعد موجودة.",
  },
  studentMissing: {
    en: "This student is not in the class of this mark.",
    fr: "Cet élève n'est pas dans la classe de cette note.",
    ar: "هذا التلميذ ليس في قسم هذه العلامة.",
  },
  valueTooHigh: {
    en: "A mark cannot be above the mark's maximum.",
    fr: "Une note ne peut pas dépasser le maximum de l'évaluation.",
    ar: "لا يمكن أن تتجاوز العلامة الحد الأقصى للتقييم.",
  },
  semesterMissing: {
    en: "This class has no such semester.",
    fr: "Cette classe n'a pas ce semestre.",
    ar: "هذا القسم لا يحتوي على هذا الفصل.",
  },
  created: { en: "Mark created!", fr: "Note créée !", ar: "تم إنشاء العلامة!" },
  updated: { en: "Mark updated!", fr: "Note mise à jour !", ar: "تم تحديث العلامة!" },
  deleted: { en: "Mark deleted!", fr: "Note supprimée !", ar: "تم حذف العلامة!" },
  graded: { en: "Mark saved!", fr: "Note enregistrée !", ar: "تم حفظ العلامة!" },
} satisfies Record<string, Record<Locale, string>>;

type MarkText = keyof typeof markTexts;
const say = (context: SchoolContext, key: MarkText) => markTexts[key][context.locale];
const refuse = (context: SchoolContext, key: MarkText) =>
  ({ status: "error", message: say(context, key) }) as const;

type ClassroomRow = typeof classrooms.$inferSelect;
type MarkRow = typeof marks.$inferSelect;

/** Offsets as cursors; anything else starts again from the top. */
function offsetOf(cursor: string | null): number {
  const offset = cursor === null ? 0 : Number(cursor);
  return Number.isSafeInteger(offset) && offset > 0 ? offset : 0;
}

function page<Row>(rows: Row[], pagination: { cursor: string | null; numItems: number }) {
  const offset = offsetOf(pagination.cursor);
  const slice = rows.slice(offset, offset + pagination.numItems);
  const next = offset + slice.length;
  const isDone = next >= rows.length;
  return { slice, isDone, cursor: isDone ? null : String(next) };
}

function schoolGroup(db: Queries, schoolId: string, id: string) {
  return db
    .select()
    .from(groups)
    .where(and(eq(groups.schoolId, schoolId), eq(groups.id, id)))
    .get();
}

function schoolClassroom(db: Queries, schoolId: string, id: string): ClassroomRow | undefined {
  return db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.schoolId, schoolId), eq(classrooms.id, id)))
    .get();
}

/** How many semesters a classroom's marks run over: its group's count, else two. */
function semestersOf(db: Queries, schoolId: string, classroom: ClassroomRow): number {
  const group = classroom.groupId === null ? undefined : schoolGroup(db, schoolId, classroom.groupId);
  return group?.semestersNumber ?? 2;
}

/** The present students of a classroom (a group's subject is taken by the group), by name. */
function classroomStudents(db: Queries, schoolId: string, classroom: ClassroomRow) {
  return unitStudents(
    db,
    schoolId,
    classroom.groupId === null ? { classroomId: classroom.id } : { groupId: classroom.groupId },
  );
}

/** The present students enrolled in a classroom or a group whose name holds the keyword, by name. */
function unitStudents(
  db: Queries,
  schoolId: string,
  unit: { classroomId: string } | { groupId: string },
  keyword = "",
) {
  const enrolled = db
    .select({ studentId: enrolments.studentId })
    .from(enrolments)
    .where(
      and(
        eq(enrolments.schoolId, schoolId),
        "groupId" in unit
          ? eq(enrolments.groupId, unit.groupId)
          : eq(enrolments.classroomId, unit.classroomId),
      ),
    )
    .all()
    .map((entry) => entry.studentId);
  return presentStudents(db, schoolId, enrolled, keyword);
}

function presentStudents(db: Queries, schoolId: string, ids: string[], keyword: string) {
  if (ids.length === 0) return [];
  const words = keyword.trim();
  return db
    .select()
    .from(people)
    .where(
      and(
        eq(people.schoolId, schoolId),
        inArray(people.id, [...new Set(ids)]),
        isNull(people.leftAt),
        words === "" ? undefined : or(like(people.name, `%${words}%`), like(people.last, `%${words}%`)),
      ),
    )
    .orderBy(asc(people.name), asc(people.last), asc(people.id))
    .all();
}

const who = (student: typeof people.$inferSelect) => ({
  _id: student.id,
  name: student.name,
  last: student.last,
});

export function getGroupStudentsClassroomSheet({
  body,
  context,
}: Call<"/mark/get-group-students-classroom-sheet">): Reply<"/mark/get-group-students-classroom-sheet"> {
  const { db, schoolId } = context;
  const group = schoolGroup(db, schoolId, body.groupId);
  if (group === undefined) return refuse(context, "groupMissing");
  const subjects = db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.groupId, group.id), isNull(classrooms.archivedAt)))
    .orderBy(asc(classrooms.title), asc(classrooms.id))
    .all();
  const students = unitStudents(db, schoolId, { groupId: group.id }, body.keyword);
  const { slice, isDone, cursor } = page(students, body.pagination);
  const subjectIds = subjects.map((subject) => subject.id);
  return {
    status: "success",
    payload: {
      students: slice.map((student) => {
        const results = resultsOf(db, student.id, subjectIds, body.semester);
        const cells = subjects.map((subject) => ({ subject, value: results(subject.id).total }));
        // The semester's average: the subjects' results weighted by their coefficients.
        const total = mean(
          cells.flatMap(({ subject, value }) =>
            value === "N/A" ? [] : [{ value, weight: subject.coefficient ?? 1 }],
          ),
        );
        return {
          student: who(student),
          classrooms: Object.fromEntries(
            cells.map(({ subject, value }) => [
              subject.id,
              { classroom: { _id: subject.id, title: subject.title }, value },
            ]),
          ),
          total,
        };
      }),
      cursor,
      isDone,
      semestersNumber: group.semestersNumber,
    },
  };
}

export function getClassroomMarksSheet({
  body,
  context,
}: Call<"/mark/get-classroom-marks-sheet">): Reply<"/mark/get-classroom-marks-sheet"> {
  const { db, schoolId } = context;
  const classroom = schoolClassroom(db, schoolId, body.classroomId);
  if (classroom === undefined) return refuse(context, "classroomMissing");
  const students = classroomStudents(db, schoolId, classroom);
  const { slice, isDone, cursor } = page(students, body.pagination);
  return {
    status: "success",
    payload: {
      students: slice.map((student) => {
        const { grades, total } = resultsOf(db, student.id, [classroom.id], body.semester)(classroom.id);
        return {
          student: who(student),
          grades: Object.fromEntries(
            Object.entries(grades).map(([type, grade]) => [type, { value: grade.value }]),
          ),
          total,
        };
      }),
      cursor,
      isDone,
      ...(classroom.groupId === null ? {} : { semestersNumber: semestersOf(db, schoolId, classroom) }),
    },
  };
}

function statsOf(db: Queries, markId: string) {
  const values = db
    .select({ value: markValues.value })
    .from(markValues)
    .where(eq(markValues.markId, markId))
    .all()
    .flatMap((entry) => (entry.value === null ? [] : [entry.value]));
  if (values.length === 0) return { avg: null, max: null, min: null };
  return {
    avg: round2(values.reduce((sum, value) => sum + value, 0) / values.length),
    max: Math.max(...values),
    min: Math.min(...values),
  };
}

const markRecord = (mark: MarkRow) => ({
  _id: mark.id,
  title: mark.title,
  type: mark.type,
  coefficient: mark.coefficient,
  maxValue: mark.maxValue,
  semester: mark.semester,
});

export function getMarks({ body, context }: Call<"/mark/get-marks">): Reply<"/mark/get-marks"> {
  const { db, schoolId } = context;
  const classroom = schoolClassroom(db, schoolId, body.classroomId);
  if (classroom === undefined) return refuse(context, "classroomMissing");
  const rows = db
    .select()
    .from(marks)
    .where(and(eq(marks.classroomId, classroom.id), eq(marks.semester, body.semester)))
    .orderBy(asc(marks.createdAt), asc(marks.id))
    .all();
  return {
    status: "success",
    payload: {
      marks: rows.map((mark) => ({
        _id: mark.id,
        mark: markRecord(mark),
        stats: statsOf(db, mark.id),
        date: mark.date,
        event: mark.eventId,
      })),
    },
  };
}

function schoolMark(db: Queries, schoolId: string, id: string): MarkRow | undefined {
  return db
    .select()
    .from(marks)
    .where(and(eq(marks.schoolId, schoolId), eq(marks.id, id)))
    .get();
}

/** A mark's own calendar entry: written with it, moved with it, and gone with it. */
function markEvent(classroom: ClassroomRow, data: MarkData, date: number, now: number) {
  return {
    id: newId(),
    schoolId: classroom.schoolId,
    type: "mark" as const,
    subType: data.type,
    title: data.title.trim(),
    description: classroom.title,
    date,
    endTime: date + 2 * 3_600_000,
    status: null,
    isDayBased: false,
    isOnline: false,
    link: null,
    classroomId: classroom.id,
    groupId: classroom.groupId,
    receiptId: null,
    createdAt: now,
  };
}

export function createMark({ body, context }: Call<"/mark/create-mark">): Reply<"/mark/create-mark"> {
  const { schoolId } = context;
  return context.db.transaction((db) => {
    const classroom = schoolClassroom(db, schoolId, body.classroomId);
    if (classroom === undefined) return refuse(context, "classroomMissing");
    const semesters = semestersOf(db, schoolId, classroom);
    if (body.marks.some(({ markData }) => markData.semester > semesters))
      return refuse(context, "semesterMissing");
    const now = context.now();
    for (const { markData: data } of body.marks) {
      const date = data.event?.date ?? null;
      const event = date === null ? null : markEvent(classroom, data, date, now);
      if (event !== null) db.insert(calendarEvents).values(event).run();
      db.insert(marks)
        .values({
          id: newId(),
          schoolId,
          classroomId: classroom.id,
          eventId: event?.id ?? null,
          title: data.title.trim(),
          type: data.type,
          coefficient: data.coefficient,
          maxValue: data.maxValue,
          semester: data.semester,
          date,
          createdAt: now,
        })
        .run();
    }
    return { status: "success", message: say(context, "created") };
  });
}

export function updateMark({ body, context }: Call<"/mark/update-mark">): Reply<"/mark/update-mark"> {
  const { schoolId } = context;
  return context.db.transaction((db) => {
    const mark = schoolMark(db, schoolId, body.markId);
    if (mark === undefined) return refuse(context, "markMissing");
    const classroom = schoolClassroom(db, schoolId, mark.classroomId);
    if (classroom === undefined) return refuse(context, "markMissing");
    const data = body.markData;
    if (data.semester > semestersOf(db, schoolId, classroom)) return refuse(context, "semesterMissing");
    const date = data.event?.date ?? null;
    const existing = mark.eventId === null ? undefined : findEventRow(db, schoolId, mark.eventId);
    let eventId = existing?.id ?? null;
    // The mark's own calendar entry follows its date; a class session it was taken at stays as it is.
    if (existing?.type === "mark") {
      if (date === null) {
        db.delete(calendarEvents).where(eq(calendarEvents.id, existing.id)).run();
        eventId = null;
      } else {
        db.update(calendarEvents)
          .set({
            title: data.title.trim(),
            subType: data.type,
            date,
            endTime: date + (existing.endTime === null ? 2 * 3_600_000 : existing.endTime - existing.date),
          })
          .where(eq(calendarEvents.id, existing.id))
          .run();
      }
    } else if (existing === undefined && date !== null) {
      const event = markEvent(classroom, data, date, context.now());
      db.insert(calendarEvents).values(event).run();
      eventId = event.id;
    }
    capGrades(db, mark, data.maxValue);
    db.update(marks)
      .set({
        title: data.title.trim(),
        type: data.type,
        coefficient: data.coefficient,
        maxValue: data.maxValue,
        semester: data.semester,
        date,
        eventId,
      })
      .where(eq(marks.id, mark.id))
      .run();
    return { status: "success", message: say(context, "updated") };
  });
}

/** A lowered maximum brings the grades above it down to it: no mark stays above its scale. */
function capGrades(db: Queries, mark: MarkRow, maxValue: number): void {
  if (maxValue < mark.maxValue) {
    const above = db
      .select()
      .from(markValues)
      .where(eq(markValues.markId, mark.id))
      .all()
      .filter((entry) => entry.value !== null && entry.value > maxValue);
    for (const entry of above)
      db.update(markValues).set({ value: maxValue }).where(eq(markValues.id, entry.id)).run();
  }
}

export function deleteMark({ body, context }: Call<"/mark/delete-mark">): Reply<"/mark/delete-mark"> {
  const { schoolId } = context;
  return context.db.transaction((db) => {
    const mark = schoolMark(db, schoolId, body.markId);
    if (mark === undefined) return refuse(context, "markMissing");
    db.delete(marks).where(eq(marks.id, mark.id)).run();
    const event = mark.eventId === null ? undefined : findEventRow(db, schoolId, mark.eventId);
    if (event?.type === "mark") db.delete(calendarEvents).where(eq(calendarEvents.id, event.id)).run();
    return { status: "success", message: say(context, "deleted") };
  });
}

export function getMark({ body, context }: Call<"/mark/get-mark">): Reply<"/mark/get-mark"> {
  const { db, schoolId } = context;
  const mark = schoolMark(db, schoolId, body.markId);
  const classroom = mark === undefined ? undefined : schoolClassroom(db, schoolId, mark.classroomId);
  if (mark === undefined || classroom === undefined) return refuse(context, "markMissing");
  const { slice, isDone, cursor } = page(classroomStudents(db, schoolId, classroom), body.pagination);
  const ids = slice.map((student) => student.id);
  const values =
    ids.length === 0
      ? []
      : db
          .select()
          .from(markValues)
          .where(and(eq(markValues.markId, mark.id), inArray(markValues.studentId, ids)))
          .all();
  const event = mark.eventId === null ? undefined : findEventRow(db, schoolId, mark.eventId);
  const presence =
    event === undefined || ids.length === 0
      ? []
      : db
          .select()
          .from(attendances)
          .where(and(eq(attendances.eventId, event.id), inArray(attendances.studentId, ids)))
          .all();
  const graded = new Map(values.map((entry) => [entry.studentId, entry.value]));
  const presentOf = new Map(presence.map((entry) => [entry.studentId, entry.isPresent]));
  return {
    status: "success",
    payload: {
      students: slice.map((student) => ({
        student: who(student),
        value: graded.get(student.id) ?? null,
        ...(event === undefined
          ? {}
          : { attendance: { isPresent: presentOf.get(student.id) ?? null, event: { _id: event.id } } }),
      })),
      cursor,
      isDone,
      mark: { ...markRecord(mark), stats: statsOf(db, mark.id), date: mark.date, event: mark.eventId },
    },
  };
}

export function updateStudentMark({
  body,
  context,
}: Call<"/mark/update-student-mark">): Reply<"/mark/update-student-mark"> {
  const { schoolId } = context;
  return context.db.transaction((db) => {
    const mark = schoolMark(db, schoolId, body.markId);
    const classroom = mark === undefined ? undefined : schoolClassroom(db, schoolId, mark.classroomId);
    if (mark === undefined || classroom === undefined) return refuse(context, "markMissing");
    const expected = new Set(classroomStudents(db, schoolId, classroom).map((student) => student.id));
    if (body.markData.some((entry) => !expected.has(entry.userId))) return refuse(context, "studentMissing");
    if (body.markData.some((entry) => entry.markValue !== null && entry.markValue > mark.maxValue))
      return refuse(context, "valueTooHigh");
    // Presence is taken at the mark's own session, whatever event the request names.
    const event = mark.eventId === null ? undefined : findEventRow(db, schoolId, mark.eventId);
    const now = context.now();
    for (const entry of body.markData) {
      const stored = db
        .select()
        .from(markValues)
        .where(and(eq(markValues.markId, mark.id), eq(markValues.studentId, entry.userId)))
        .get();
      if (stored === undefined) {
        db.insert(markValues)
          .values({
            id: newId(),
            schoolId,
            markId: mark.id,
            studentId: entry.userId,
            value: entry.markValue,
            updatedAt: now,
          })
          .run();
      } else {
        db.update(markValues)
          .set({ value: entry.markValue, updatedAt: now })
          .where(eq(markValues.id, stored.id))
          .run();
      }
      const isPresent = entry.attendanceData.isPresent;
      if (event === undefined || isPresent === null) continue;
      const presence = db
        .select()
        .from(attendances)
        .where(and(eq(attendances.eventId, event.id), eq(attendances.studentId, entry.userId)))
        .get();
      const change = {
        isPresent,
        presentTime: isPresent ? (presence?.presentTime ?? now) : null,
        absenceReason: isPresent ? null : (presence?.absenceReason ?? null),
        updatedAt: now,
      };
      if (presence === undefined) {
        db.insert(attendances)
          .values({
            id: newId(),
            schoolId,
            eventId: event.id,
            studentId: entry.userId,
            note: null,
            absenceDecision: null,
            attachments: [],
            ...change,
          })
          .run();
      } else {
        db.update(attendances).set(change).where(eq(attendances.id, presence.id)).run();
      }
    }
    return { status: "success", message: say(context, "graded") };
  });
}
