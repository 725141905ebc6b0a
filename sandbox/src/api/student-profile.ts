import type {
  AcademicInfo,
  ClassMarks,
  HistoryReceipt,
  SemesterMarks,
  StudentAbsence,
} from "@kelto/contract";
import { and, desc, eq, isNull, like, or } from "drizzle-orm";
import type { Queries } from "../database/open";
import {
  attendances,
  calendarEvents,
  classrooms,
  enrolments,
  groups,
  parentLinks,
  people,
  receipts,
  schools,
} from "../database/schema";
import type { Locale } from "../messages";
import { schoolShapes } from "../seed/catalogue";
import { publicUrl } from "../storage/object-names";
import { defaultPictureName } from "../storage/platform-files";
import type { Call, Reply, SchoolContext } from "./context";
import { mean, resultsOf, round2 } from "./mark-results";
import { containing } from "./person-search";

const texts = {
  studentMissing: {
    en: "This student is not one of your school's.",
    fr: "Cet élève n'appartient pas à votre école.",
    ar: "هذا التلميذ ليس من مدرستك.",
  },
  parentMissing: {
    en: "This parent is not one of your school's.",
    fr: "Ce parent n'appartient pas à votre école.",
    ar: "هذا الولي ليس من مدرستك.",
  },
  linkMissing: {
    en: "This parent is not linked to the student.",
    fr: "Ce parent n'est pas lié à l'élève.",
    ar: "هذا الولي غير مرتبط بالتلميذ.",
  },
  unlinked: { en: "Parent unlinked!", fr: "Parent dissocié !", ar: "تم فك ارتباط الولي!" },
} satisfies Record<string, Record<Locale, string>>;

function refused(context: SchoolContext, key: keyof typeof texts) {
  return { status: "error", message: texts[key][context.locale] } as const;
}

function presentPerson(db: Queries, schoolId: string, id: string, kind: "student" | "parent") {
  return db
    .select()
    .from(people)
    .where(
      and(eq(people.id, id), eq(people.schoolId, schoolId), eq(people.kind, kind), isNull(people.leftAt)),
    )
    .get();
}

function isGrouped(db: Queries, schoolId: string): boolean {
  const school = db.select({ type: schools.schoolType }).from(schools).where(eq(schools.id, schoolId)).get();
  return schoolShapes[school?.type ?? "support"].structure === "grouped";
}

/** Offsets as cursors: a page starts where the previous one ended. */
const offsetCursor = {
  encode: (offset: number) => Buffer.from(String(offset)).toString("base64url"),
  decode: (cursor: string | null) => {
    if (cursor === null) return 0;
    const offset = Number(Buffer.from(cursor, "base64url").toString("utf8"));
    return Number.isSafeInteger(offset) && offset > 0 ? offset : 0;
  },
};

function studentUnits(db: Queries, schoolId: string, studentId: string) {
  return db
    .select({ enrolment: enrolments, classroom: classrooms, group: groups })
    .from(enrolments)
    .leftJoin(classrooms, eq(classrooms.id, enrolments.classroomId))
    .leftJoin(groups, eq(groups.id, enrolments.groupId))
    .where(and(eq(enrolments.schoolId, schoolId), eq(enrolments.studentId, studentId)))
    .orderBy(enrolments.createdAt)
    .all();
}

function groupClassrooms(db: Queries, groupId: string) {
  return db.select().from(classrooms).where(eq(classrooms.groupId, groupId)).orderBy(classrooms.title).all();
}

export function getAcademicInfo({
  body,
  context,
}: Call<"/common/get-academic-info">): Reply<"/common/get-academic-info"> {
  const { db, schoolId } = context;
  const student = presentPerson(db, schoolId, body.targetUserId, "student");
  if (student === undefined) return refused(context, "studentMissing");
  const units = studentUnits(db, schoolId, student.id);
  if (!isGrouped(db, schoolId)) {
    const enrolled = units.flatMap((unit) =>
      unit.classroom === null ? [] : [{ ...unit, classroom: unit.classroom }],
    );
    const results = resultsOf(
      db,
      student.id,
      enrolled.map((unit) => unit.classroom.id),
    );
    const payload: AcademicInfo = {
      type: "non-private",
      classrooms: enrolled.map(({ classroom, enrolment }) => ({
        _id: classroom.id,
        title: classroom.title,
        level: classroom.level ?? "",
        field: classroom.field ?? "",
        total: results(classroom.id).total,
        relation: { _creationTime: enrolment.createdAt },
      })),
    };
    return { status: "success", payload };
  }
  const unit = units.find((candidate) => candidate.group !== null && candidate.group.archivedAt === null);
  if (unit?.group == null)
    return {
      status: "success",
      payload: { type: "private", group: null, average: "N/A", groupStudent: null },
    };
  const group = unit.group;
  const subjects = groupClassrooms(db, group.id);
  const results = resultsOf(
    db,
    student.id,
    subjects.map((subject) => subject.id),
  );
  const average = mean(
    subjects.flatMap((subject) => {
      const total = results(subject.id).total;
      return total === "N/A" ? [] : [{ value: total, weight: subject.coefficient ?? 1 }];
    }),
  );
  return {
    status: "success",
    payload: {
      type: "private",
      group: {
        _id: group.id,
        level: group.level ?? "",
        title: group.title,
        major: group.major ?? "",
        academicYear: group.academicYear ?? "",
        semestersNumber: group.semestersNumber,
      },
      average,
      groupStudent: { _creationTime: unit.enrolment.createdAt },
    },
  };
}

export function getStudentProfileMarks({
  body,
  context,
}: Call<"/common/get-student-profile-marks">): Reply<"/common/get-student-profile-marks"> {
  const { db, schoolId } = context;
  const student = presentPerson(db, schoolId, body.targetUserId, "student");
  if (student === undefined) return refused(context, "studentMissing");
  const units = studentUnits(db, schoolId, student.id);
  const who = { name: student.name, last: student.last };
  if (!isGrouped(db, schoolId)) {
    const enrolled = units.flatMap((unit) => (unit.classroom === null ? [] : [unit.classroom]));
    const results = resultsOf(
      db,
      student.id,
      enrolled.map((classroom) => classroom.id),
      body.semester,
    );
    const list: ClassMarks[] = enrolled.map((classroom) => ({
      classroom: {
        _id: classroom.id,
        title: classroom.title,
        level: classroom.level ?? "",
        field: classroom.field ?? "",
      },
      ...results(classroom.id),
    }));
    return { status: "success", payload: { type: "non-private", student: who, classrooms: list } };
  }
  const group = units.find((unit) => unit.group !== null && unit.group.archivedAt === null)?.group ?? null;
  if (group === null)
    return { status: "success", payload: { type: "private", student: who, group: null, semesters: [] } };
  const subjects = groupClassrooms(db, group.id);
  const wanted =
    body.semester === undefined
      ? Array.from({ length: group.semestersNumber }, (_, index) => index + 1)
      : [body.semester];
  const semesters: SemesterMarks[] = wanted.map((semester) => {
    const results = resultsOf(
      db,
      student.id,
      subjects.map((subject) => subject.id),
      semester,
    );
    const rows = subjects.map((subject) => {
      const { grades, total } = results(subject.id);
      return {
        classroom: { _id: subject.id, title: subject.title },
        coefficient: subject.coefficient ?? 1,
        grades: Object.fromEntries(
          Object.entries(grades).map(([type, grade]) => [type, { value: grade.value }]),
        ),
        total,
        exempted: false,
      };
    });
    const counted = rows.filter((row) => row.total !== "N/A");
    const totalCoefficient = counted.reduce((sum, row) => sum + row.coefficient, 0);
    const totalPoints = round2(
      counted.reduce((sum, row) => sum + (row.total as number) * row.coefficient, 0),
    );
    return {
      semester,
      classrooms: rows,
      totalCoefficient,
      totalPoints,
      gpa: totalCoefficient === 0 ? "N/A" : round2(totalPoints / totalCoefficient),
    };
  });
  return {
    status: "success",
    payload: { type: "private", student: who, group: { title: group.title }, semesters },
  };
}

export function getStudentAbsences({
  body,
  context,
}: Call<"/common/get-student-absences">): Reply<"/common/get-student-absences"> {
  const { db, schoolId } = context;
  const student = presentPerson(db, schoolId, body.targetUserId, "student");
  if (student === undefined) return refused(context, "studentMissing");
  const rows = db
    .select({ attendance: attendances, event: calendarEvents, classroom: classrooms, group: groups })
    .from(attendances)
    .innerJoin(calendarEvents, eq(calendarEvents.id, attendances.eventId))
    .leftJoin(classrooms, eq(classrooms.id, calendarEvents.classroomId))
    .leftJoin(groups, eq(groups.id, calendarEvents.groupId))
    .where(
      and(
        eq(attendances.schoolId, schoolId),
        eq(attendances.studentId, student.id),
        eq(attendances.isPresent, false),
      ),
    )
    .orderBy(desc(calendarEvents.date), attendances.id)
    .all();
  const absences = rows.map(({ attendance, event, classroom, group }): StudentAbsence & { unit: string } => ({
    _id: attendance.id,
    classroomTitle: classroom?.title ?? group?.title ?? "",
    event: { _id: event.id, date: event.date },
    absenceReason: attendance.absenceReason,
    note: attendance.note,
    absenceDecision: attendance.absenceDecision,
    unit: group?.title ?? classroom?.title ?? "",
  }));
  // An absence counts as justified once the school accepted its justification.
  const justified = absences.filter((absence) => absence.absenceDecision === "accepted");
  const unjustified = absences.filter((absence) => absence.absenceDecision !== "accepted");
  const byGroup = new Map<string, { absences: number; justified: number }>();
  for (const absence of absences) {
    const entry = byGroup.get(absence.unit) ?? { absences: 0, justified: 0 };
    entry.absences += 1;
    if (absence.absenceDecision === "accepted") entry.justified += 1;
    byGroup.set(absence.unit, entry);
  }
  const start = offsetCursor.decode(body.pagination.cursor);
  const end = start + body.pagination.numItems;
  const page = (list: typeof absences) =>
    list.slice(start, end).map(({ unit: _unit, ...absence }) => absence);
  const isDone = end >= absences.length;
  return {
    status: "success",
    payload: {
      summary: {
        totalAbsences: absences.length,
        totalJustified: justified.length,
        totalUnjustified: unjustified.length,
        byGroup: [...byGroup].map(([groupTitle, counts]) => ({ groupTitle, ...counts })),
      },
      absences: page(absences),
      justified: page(justified),
      unjustified: page(unjustified),
      cursor: isDone ? null : offsetCursor.encode(end),
      isDone,
    },
  };
}

export function getStudentReceipts({
  body,
  context,
}: Call<"/common/get-student-receipts">): Reply<"/common/get-student-receipts"> {
  const { db, schoolId } = context;
  const student = presentPerson(db, schoolId, body.targetUserId, "student");
  if (student === undefined) return refused(context, "studentMissing");
  const rows = db
    .select()
    .from(receipts)
    .where(
      and(
        eq(receipts.schoolId, schoolId),
        or(eq(receipts.senderId, student.id), eq(receipts.receiverId, student.id)),
      ),
    )
    .orderBy(desc(receipts.date), receipts.id)
    .all();
  const succeeded = rows.filter((row) => row.status === "success");
  const sum = (list: typeof rows) =>
    Math.round(list.reduce((total, row) => total + row.value, 0) * 100) / 100;
  const party = (id: string | null, name: string) =>
    id === null
      ? null
      : id === student.id
        ? { _id: id, name: student.name, last: student.last }
        : { _id: id, name };
  const start = offsetCursor.decode(body.pagination.cursor);
  const end = start + body.pagination.numItems;
  const isDone = end >= rows.length;
  return {
    status: "success",
    payload: {
      stats: {
        totalAmount: sum(succeeded),
        totalFromStudentToSchool: sum(succeeded.filter((row) => row.senderId === student.id)),
        totalFromSchoolToStudent: sum(succeeded.filter((row) => row.receiverId === student.id)),
      },
      receipts: rows.slice(start, end).map(
        (row): HistoryReceipt => ({
          _id: row.id,
          value: row.value,
          date: row.date,
          type: row.type,
          method: row.gateway,
          description: row.note ?? row.title,
          status: row.status,
          sender: party(row.senderId, row.senderName),
          receiver: party(row.receiverId, row.receiverName),
        }),
      ),
      cursor: isDone ? null : offsetCursor.encode(end),
      isDone,
    },
  };
}

export function getStudentParents({
  body,
  context,
}: Call<"/common/get-student-parents">): Reply<"/common/get-student-parents"> {
  const { db, schoolId } = context;
  const student = presentPerson(db, schoolId, body.targetUserId, "student");
  if (student === undefined) return refused(context, "studentMissing");
  const defaultPicture = publicUrl(context.origins.storage, defaultPictureName);
  const rows = db
    .select({ link: parentLinks, parent: people })
    .from(parentLinks)
    .innerJoin(people, eq(people.id, parentLinks.parentId))
    .where(
      and(eq(parentLinks.schoolId, schoolId), eq(parentLinks.studentId, student.id), isNull(people.leftAt)),
    )
    .orderBy(parentLinks.createdAt)
    .all();
  return {
    status: "success",
    payload: {
      parents: rows.map(({ link, parent }) => ({
        _id: link.id,
        parent: {
          _id: parent.id,
          name: parent.name,
          last: parent.last,
          profilePicture: parent.profilePicture ?? defaultPicture,
          phoneNumber: parent.phone,
          email: parent.email,
        },
        relation: { parentalRelation: link.relation },
      })),
    },
  };
}

export function searchParents({
  body,
  context,
}: Call<"/common/search-parents">): Reply<"/common/search-parents"> {
  const { db, schoolId } = context;
  const pattern = containing(body.keyword.trim());
  const defaultPicture = publicUrl(context.origins.storage, defaultPictureName);
  const found = db
    .select()
    .from(people)
    .where(
      and(
        eq(people.schoolId, schoolId),
        eq(people.kind, "parent"),
        isNull(people.leftAt),
        or(like(people.username, pattern), like(people.name, pattern), like(people.last, pattern)),
      ),
    )
    .orderBy(people.name)
    .limit(20)
    .all();
  return {
    status: "success",
    payload: {
      parents: found.map((parent) => ({
        _id: parent.id,
        name: parent.name,
        last: parent.last,
        username: parent.username,
        profilePicture: parent.profilePicture ?? defaultPicture,
      })),
    },
  };
}

export function deleteParentStudentRelation({
  body,
  context,
}: Call<"/common/delete-parent-student-relation">): Reply<"/common/delete-parent-student-relation"> {
  const removed = context.db
    .delete(parentLinks)
    .where(and(eq(parentLinks.id, body.requestId), eq(parentLinks.schoolId, context.schoolId)))
    .run();
  if (removed.changes === 0) return refused(context, "linkMissing");
  return { status: "success", message: texts.unlinked[context.locale], payload: {} };
}
