import type { ReplyOf } from "@kelto/contract";
import { and, eq, inArray, isNotNull, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { attendances, calendarEvents, classrooms, enrolments, groups } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

// A Monday at 11:00. Demo school 0 is grouped and takes presence once a day, 1 is flat and 3 is
// grouped, both taking it at every session.
const now = new Date(2026, 11, 14, 11).getTime();
const december = {
  startDate: new Date(2026, 11, 1).getTime(),
  endDate: new Date(2026, 11, 31, 23, 59, 59, 999).getTime(),
};

let test: TestSandbox;
const tokens: Record<number, string> = {};

beforeAll(async () => {
  test = await startTestSandbox({ startAt: now });
  for (const index of [0, 1, 3]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

type Sheet = NonNullable<ReplyOf<"/attendance/get-attendance-sheet">["payload"]>;

async function sheet(index: number, unit: { classroomId: string } | { groupId: string }, numItems = 200) {
  const pages: Sheet[] = [];
  let cursor: string | null = null;
  do {
    const { reply } = await test.call(
      "/attendance/get-attendance-sheet",
      { ...unit, ...december, pagination: { numItems, cursor } },
      { token: tokens[index] },
    );
    expect(reply.status).toBe("success");
    const page = reply.payload as Sheet;
    pages.push(page);
    cursor = page.isDone ? null : (page.cursor ?? null);
  } while (cursor !== null);
  return pages;
}

function classroomOf(index: number, grouped: boolean) {
  const row = test.sandbox.db
    .select()
    .from(classrooms)
    .where(
      and(
        eq(classrooms.schoolId, test.schoolId(index)),
        isNull(classrooms.archivedAt),
        grouped ? isNotNull(classrooms.groupId) : isNull(classrooms.groupId),
      ),
    )
    .get();
  if (row === undefined) throw new Error("no classroom");
  return row;
}

/** A flat classroom whose presence was taken at some session of the last days. */
function markedClassroom(index: number) {
  const marked = test.sandbox.db
    .select({ classroomId: calendarEvents.classroomId })
    .from(attendances)
    .innerJoin(calendarEvents, eq(calendarEvents.id, attendances.eventId))
    .where(and(eq(attendances.schoolId, test.schoolId(index)), isNotNull(calendarEvents.classroomId)))
    .get();
  const row = test.sandbox.db
    .select()
    .from(classrooms)
    .where(eq(classrooms.id, marked?.classroomId ?? ""))
    .get();
  if (row === undefined) throw new Error("no classroom was marked");
  return row;
}

function groupOf(index: number) {
  const row = test.sandbox.db
    .select()
    .from(groups)
    .where(eq(groups.schoolId, test.schoolId(index)))
    .get();
  if (row === undefined) throw new Error("no group");
  return row;
}

const eventRows = (ids: string[]) =>
  test.sandbox.db.select().from(calendarEvents).where(inArray(calendarEvents.id, ids)).all();

describe("a unit's attendance sheet", () => {
  it("holds a classroom's sessions of the month in order, its students in pages, and their stored records", async () => {
    const classroom = markedClassroom(1);
    const pages = await sheet(1, { classroomId: classroom.id }, 2);
    const events = pages[0]?.events ?? [];
    expect(events.length).toBeGreaterThan(4);
    expect(events.every((event) => event.date >= december.startDate && event.date <= december.endDate)).toBe(
      true,
    );
    expect(events.map((event) => event.date)).toEqual(
      events.map((event) => event.date).sort((a, b) => a - b),
    );
    // Sessions held before today are rows; the rest of the month is still the timetable.
    expect(events.some((event) => event._id.startsWith("weekly:"))).toBe(true);
    const written = eventRows(events.map((event) => event._id));
    expect(written.every((row) => row.classroomId === classroom.id && row.status !== "canceled")).toBe(true);

    const rows = pages.flatMap((page) => page.students);
    expect(pages.length).toBeGreaterThan(1);
    expect(pages.slice(0, -1).every((page) => page.students.length === 2 && page.isDone === false)).toBe(
      true,
    );
    const enrolled = test.sandbox.db
      .select()
      .from(enrolments)
      .where(eq(enrolments.classroomId, classroom.id))
      .all();
    expect(new Set(rows.map((row) => row.student._id))).toEqual(
      new Set(enrolled.map((row) => row.studentId)),
    );

    const stored = test.sandbox.db
      .select()
      .from(attendances)
      .where(
        inArray(
          attendances.eventId,
          written.map((row) => row.id),
        ),
      )
      .all();
    expect(stored.length).toBeGreaterThan(0);
    for (const record of stored) {
      const row = rows.find((entry) => entry.student._id === record.studentId);
      expect(row?.attendances?.[record.eventId]).toMatchObject({
        _id: record.id,
        isPresent: record.isPresent,
        absenceReason: record.absenceReason,
        absenceDecision: record.absenceDecision,
      });
    }
  });

  it("shows a presence saved on a session of the timetable under the session's new row", async () => {
    const classroom = classroomOf(1, false);
    const [before] = await sheet(1, { classroomId: classroom.id });
    const ahead = before?.events.find((event) => event._id.startsWith("weekly:"));
    const student = before?.students[0]?.student;
    if (ahead === undefined || student === undefined) throw new Error("nothing to mark");
    const saved = await test.call(
      "/attendance/update-attendance-student",
      {
        attendanceId: null,
        attendanceData: { absenceReason: "Rendez-vous médical", isPresent: false, attachments: [] },
        eventId: ahead._id,
        studentId: student._id,
      },
      { token: tokens[1] },
    );
    expect(saved.reply.status).toBe("success");
    // The drawer of that cell still names the session by its timetable key, and reads the save back.
    const reread = await test.call(
      "/attendance/get-attendance-student",
      { eventId: ahead._id, studentId: student._id },
      { token: tokens[1] },
    );
    expect(reread.reply.payload?.attendance).toMatchObject({
      _id: saved.reply.payload?.attendance._id,
      isPresent: false,
      absenceReason: "Rendez-vous médical",
    });

    const [after] = await sheet(1, { classroomId: classroom.id });
    expect(after?.events).toHaveLength(before?.events.length ?? 0);
    const column = after?.events.find((event) => event.date === ahead.date);
    expect(column?._id.startsWith("weekly:")).toBe(false);
    const row = after?.students.find((entry) => entry.student._id === student._id);
    expect(row?.attendances?.[column?._id ?? ""]).toMatchObject({
      isPresent: false,
      absenceReason: "Rendez-vous médical",
    });
  });

  it.each([
    ["a group of a school that takes presence by the day", 0, true],
    ["a group of a school that takes it at every session", 3, false],
  ])("keeps %s on the events where it is taken", async (_, index, byDay) => {
    const group = groupOf(index);
    const [page] = await sheet(index, { groupId: group.id });
    const written = eventRows((page?.events ?? []).map((event) => event._id));
    expect(written.length).toBeGreaterThan(0);
    expect(written.every((row) => row.isDayBased === byDay && row.groupId === group.id)).toBe(true);
    if (byDay) expect(written.every((row) => row.classroomId === null)).toBe(true);
    const students = test.sandbox.db.select().from(enrolments).where(eq(enrolments.groupId, group.id)).all();
    expect(page?.students).toHaveLength(students.length);
  });

  it("gives a subject of a group the group's students and the subject's own sessions", async () => {
    const subject = classroomOf(3, true);
    const [page] = await sheet(3, { classroomId: subject.id });
    const written = eventRows((page?.events ?? []).map((event) => event._id));
    expect(written.every((row) => row.classroomId === subject.id)).toBe(true);
    const students = test.sandbox.db
      .select()
      .from(enrolments)
      .where(eq(enrolments.groupId, subject.groupId ?? ""))
      .all();
    expect(page?.students).toHaveLength(students.length);
  });

  it("refuses another school's class, a range over two months and a body naming no unit", async () => {
    const foreign = classroomOf(1, false);
    const call = (body: object) =>
      test.call("/attendance/get-attendance-sheet", body as never, { token: tokens[3] });
    const pagination = { numItems: 25, cursor: null };
    expect((await call({ classroomId: foreign.id, ...december, pagination })).reply.status).toBe("error");
    const own = classroomOf(3, true);
    const long = { startDate: december.startDate, endDate: december.startDate + 70 * 86_400_000 };
    expect((await call({ classroomId: own.id, ...long, pagination })).reply.status).toBe("error");
    expect((await call({ ...december, pagination })).status).toBe(400);
  });
});
