import type { AttendanceRecord, CalendarEvent, SheetRow } from "@kelto/contract";
import { and, asc, eq, inArray, isNull } from "drizzle-orm";
import type { Queries } from "../database/open";
import { attendances, classrooms, enrolments, groups, people, schools } from "../database/schema";
import type { Locale } from "../messages";
import { schoolShapes } from "../seed/catalogue";
import { listEvents, readEventKey } from "./calendar-events";
import type { Call, Reply, SchoolContext } from "./context";

const sheetTexts = {
  unitMissing: {
    en: "This class is not part of your school.",
    fr: "Cette classe ne fait pas partie de votre école.",
    ar: "هذا القسم ليس من مدرستك.",
  },
  rangeTooLong: {
    en: "Ask for at most two months of attendance at a time.",
    fr: "Demandez au plus deux mois de présences à la fois.",
    ar: "اطلب شهرين على الأكثر من الحضور في كل مرة.",
  },
} satisfies Record<string, Record<Locale, string>>;

const refuse = (context: SchoolContext, key: keyof typeof sheetTexts) =>
  ({ status: "error", message: sheetTexts[key][context.locale] }) as const;

const longestRange = 62 * 86_400_000;

/** The unit a sheet is asked for, as far as choosing its sessions and students goes. */
type SheetUnit =
  { kind: "classroom"; id: string; groupId: string | null } | { kind: "group"; id: string; groupId: string };

function unitOf(db: Queries, schoolId: string, body: { classroomId?: string; groupId?: string }) {
  if (body.classroomId !== undefined) {
    const row = db
      .select({ id: classrooms.id, groupId: classrooms.groupId })
      .from(classrooms)
      .where(
        and(
          eq(classrooms.schoolId, schoolId),
          eq(classrooms.id, body.classroomId),
          isNull(classrooms.archivedAt),
        ),
      )
      .get();
    return row === undefined ? undefined : ({ kind: "classroom", ...row } satisfies SheetUnit);
  }
  const row = db
    .select({ id: groups.id })
    .from(groups)
    .where(and(eq(groups.schoolId, schoolId), eq(groups.id, body.groupId ?? ""), isNull(groups.archivedAt)))
    .get();
  return row === undefined ? undefined : ({ kind: "group", id: row.id, groupId: row.id } satisfies SheetUnit);
}

/**
 * Whether an event is a session of the unit whose presence the school takes. Schools that take it
 * once a day keep it on one day-based event of the group (or ungrouped class); the subjects of a
 * group, and every school that takes it per session, keep it on each session.
 */
function isSessionOf(unit: SheetUnit, byDay: boolean, event: CalendarEvent): boolean {
  if (event.type !== "session" || event.status === "canceled") return false;
  const daily = byDay && (unit.kind === "group" || unit.groupId === null);
  if (Boolean(event.isDayBased) !== daily) return false;
  if (unit.kind === "classroom") return event.classroom?._id === unit.id;
  return event.group?._id === unit.id && (!daily || !event.classroom);
}

/** The unit's students still at the school, by name: a group's subjects are taken by the group's students. */
function studentsOf(db: Queries, schoolId: string, unit: SheetUnit) {
  const enrolledIn =
    unit.groupId !== null ? eq(enrolments.groupId, unit.groupId) : eq(enrolments.classroomId, unit.id);
  return db
    .selectDistinct({ _id: people.id, name: people.name, last: people.last })
    .from(enrolments)
    .innerJoin(people, eq(people.id, enrolments.studentId))
    .where(and(eq(enrolments.schoolId, schoolId), enrolledIn, isNull(people.leftAt)))
    .orderBy(asc(people.name), asc(people.last), asc(people.id))
    .all();
}

export function getAttendanceSheet({
  body,
  context,
}: Call<"/attendance/get-attendance-sheet">): Reply<"/attendance/get-attendance-sheet"> {
  const { db, schoolId } = context;
  const unit = unitOf(db, schoolId, body);
  if (unit === undefined) return refuse(context, "unitMissing");
  if (body.endDate - body.startDate > longestRange) return refuse(context, "rangeTooLong");

  const school = db.select({ type: schools.schoolType }).from(schools).where(eq(schools.id, schoolId)).get();
  const byDay = schoolShapes[school?.type ?? "support"].attendance === "day";
  const events =
    body.endDate < body.startDate
      ? []
      : listEvents(db, schoolId, body.startDate, body.endDate).filter((event) =>
          isSessionOf(unit, byDay, event),
        );

  const everyone = studentsOf(db, schoolId, unit);
  const offset = body.pagination.cursor === null ? 0 : Number(body.pagination.cursor);
  if (!Number.isSafeInteger(offset) || offset < 0)
    return { status: "success", payload: { events: [], students: [], cursor: null, isDone: true } };
  const page = everyone.slice(offset, offset + body.pagination.numItems);

  // Occurrences of the timetable that nobody has marked yet have no row, hence no records.
  const writtenIds = events.map((event) => event._id).filter((id) => readEventKey(id).kind === "row");
  const records =
    page.length === 0 || writtenIds.length === 0
      ? []
      : db
          .select()
          .from(attendances)
          .where(
            and(
              eq(attendances.schoolId, schoolId),
              inArray(attendances.eventId, writtenIds),
              inArray(
                attendances.studentId,
                page.map((student) => student._id),
              ),
            ),
          )
          .all();
  const rows: SheetRow[] = page.map((student) => {
    const own: Record<string, AttendanceRecord> = {};
    for (const record of records) {
      if (record.studentId !== student._id) continue;
      own[record.eventId] = {
        _id: record.id,
        isPresent: record.isPresent,
        presentTime: record.presentTime,
        absenceReason: record.absenceReason,
        absenceDecision: record.absenceDecision,
        note: record.note,
      };
    }
    return { student, attendances: own };
  });
  const next = offset + page.length;
  const isDone = next >= everyone.length;
  return {
    status: "success",
    payload: {
      events: events.map((event) => ({ _id: event._id, date: event.date })),
      students: rows,
      cursor: isDone ? null : String(next),
      isDone,
    },
  };
}
