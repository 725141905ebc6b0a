import type { ClassroomSheetRow, GroupSheetRow, MarkListRow, MarkStudentRow } from "@kelto/contract";
import { and, eq, isNotNull, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { attendances, calendarEvents, classrooms, groups, marks, markValues } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

// The demo school (index 0) is grouped; the language school (index 2) has classrooms of its own.
let test: TestSandbox;
let grouped = "";
let flat = "";
let other = "";

beforeAll(async () => {
  test = await startTestSandbox({ startAt: new Date(2026, 11, 14, 11).getTime() });
  grouped = await test.signIn(0);
  flat = await test.signIn(2);
  other = await test.signIn(1);
});
afterAll(() => test.close());

const call = <Path extends Parameters<TestSandbox["call"]>[0]>(
  path: Path,
  body: Parameters<TestSandbox["call"]>[1] & object,
  token: string,
) => test.call(path, body as never, { token });

function classroomOf(index: number, inGroup: boolean) {
  const row = test.sandbox.db
    .select()
    .from(classrooms)
    .where(
      and(
        eq(classrooms.schoolId, test.schoolId(index)),
        isNull(classrooms.archivedAt),
        inGroup ? isNotNull(classrooms.groupId) : isNull(classrooms.groupId),
      ),
    )
    .get();
  if (row === undefined) throw new Error("no classroom");
  return row;
}

async function marksOf(classroomId: string, semester: number, token: string): Promise<MarkListRow[]> {
  const { reply } = await call("/mark/get-marks", { classroomId, semester }, token);
  return reply.payload?.marks ?? [];
}

async function drawerRows(markId: string, token: string): Promise<MarkStudentRow[]> {
  const { reply } = await call(
    "/mark/get-mark",
    { markId, pagination: { numItems: 100, cursor: null } },
    token,
  );
  return reply.payload?.students ?? [];
}

describe("the sheets", () => {
  it("give a group's students one result per subject, weighted into the total, page by page", async () => {
    const subject = classroomOf(0, true);
    const group = test.sandbox.db
      .select()
      .from(groups)
      .where(eq(groups.id, subject.groupId ?? ""))
      .get();
    const first = await call(
      "/mark/get-group-students-classroom-sheet",
      { groupId: subject.groupId ?? "", semester: 1, pagination: { numItems: 3, cursor: null } },
      grouped,
    );
    const payload = first.reply.payload;
    expect(payload?.semestersNumber).toBe(group?.semestersNumber);
    expect(payload?.students).toHaveLength(3);
    expect(payload?.isDone).toBe(false);
    const row = payload?.students[0] as GroupSheetRow;
    expect(row.classrooms?.[subject.id]?.classroom.title).toBe(subject.title);
    // The total is the mean of the subjects' results, each weighted by the subject's coefficient.
    const subjects = test.sandbox.db
      .select()
      .from(classrooms)
      .where(eq(classrooms.groupId, group?.id ?? ""))
      .all();
    const weighted = subjects.flatMap((entry) => {
      const value = row.classrooms?.[entry.id]?.value;
      return typeof value === "number" ? [{ value, weight: entry.coefficient ?? 1 }] : [];
    });
    const weight = weighted.reduce((sum, item) => sum + item.weight, 0);
    expect(row.total).toBeCloseTo(
      weighted.reduce((sum, item) => sum + item.value * item.weight, 0) / weight,
      1,
    );

    const next = await call(
      "/mark/get-group-students-classroom-sheet",
      {
        groupId: subject.groupId ?? "",
        semester: 1,
        pagination: { numItems: 3, cursor: payload?.cursor ?? null },
      },
      grouped,
    );
    const names = (rows: GroupSheetRow[] | undefined) => (rows ?? []).map((entry) => entry.student?._id);
    expect(names(next.reply.payload?.students)).not.toContain(names(payload?.students)[0]);

    const name = row.student?.name ?? "";
    const found = await call(
      "/mark/get-group-students-classroom-sheet",
      {
        groupId: subject.groupId ?? "",
        semester: 1,
        keyword: name,
        pagination: { numItems: 25, cursor: null },
      },
      grouped,
    );
    expect(found.reply.payload?.students.every((entry) => entry.student?.name?.includes(name))).toBe(true);
  });

  it("give a classroom's students their mean per mark type, and nothing of another school", async () => {
    const classroom = classroomOf(2, false);
    const { reply } = await call(
      "/mark/get-classroom-marks-sheet",
      { classroomId: classroom.id, semester: 1, pagination: { numItems: 25, cursor: null } },
      flat,
    );
    const rows = reply.payload?.students as ClassroomSheetRow[];
    expect(rows.length).toBeGreaterThan(0);
    expect(Object.keys(rows[0]?.grades ?? {}).sort()).toEqual(["exam", "test"]);
    // A flat school's classroom leaves the count of semesters to the page.
    expect(reply.payload?.semestersNumber).toBeUndefined();
    const empty = await call(
      "/mark/get-classroom-marks-sheet",
      { classroomId: classroom.id, semester: 2, pagination: { numItems: 25, cursor: null } },
      flat,
    );
    expect(empty.reply.payload?.students[0]?.total).toBe("N/A");
    const foreign = await call(
      "/mark/get-classroom-marks-sheet",
      { classroomId: classroom.id, semester: 1, pagination: { numItems: 25, cursor: null } },
      other,
    );
    expect(foreign.reply.status).toBe("error");
  });
});

describe("a mark's life", () => {
  it("is created with its calendar entry, edited, and deleted with it", async () => {
    const classroom = classroomOf(2, false);
    const date = new Date(2026, 11, 20, 9).getTime();
    const created = await call(
      "/mark/create-mark",
      {
        classroomId: classroom.id,
        marks: [
          { markData: { title: "  Oral  ", type: "quiz", coefficient: 0.5, maxValue: 10, semester: 2 } },
          {
            markData: {
              title: "Devoir 2",
              type: "test",
              coefficient: 1,
              maxValue: 20,
              semester: 2,
              event: { date },
            },
          },
        ],
      },
      flat,
    );
    expect(created.reply).toEqual({ status: "success", message: "Mark created!" });
    const list = await marksOf(classroom.id, 2, flat);
    const oral = list.find((row) => row.mark.title === "Oral");
    const dated = list.find((row) => row.mark.title === "Devoir 2");
    expect(oral).toMatchObject({ date: null, event: null, stats: { avg: null } });
    expect(dated?.date).toBe(date);
    const event = test.sandbox.db
      .select()
      .from(calendarEvents)
      .where(eq(calendarEvents.id, dated?.event ?? ""))
      .get();
    expect(event).toMatchObject({ type: "mark", date, classroomId: classroom.id });

    const moved = date + 86_400_000;
    await call(
      "/mark/update-mark",
      {
        markId: dated?._id ?? "",
        markData: {
          title: "Devoir n°2",
          type: "test",
          coefficient: 2,
          maxValue: 20,
          semester: 2,
          event: { date: moved },
        },
        eventId: dated?.event ?? undefined,
      },
      flat,
    );
    const edited = (await marksOf(classroom.id, 2, flat)).find((row) => row._id === dated?._id);
    expect(edited).toMatchObject({
      mark: { title: "Devoir n°2", coefficient: 2 },
      date: moved,
      event: dated?.event,
    });

    const deleted = await call("/mark/delete-mark", { markId: dated?._id ?? "" }, flat);
    expect(deleted.reply.message).toBe("Mark deleted!");
    expect((await marksOf(classroom.id, 2, flat)).some((row) => row._id === dated?._id)).toBe(false);
    expect(
      test.sandbox.db
        .select()
        .from(calendarEvents)
        .where(eq(calendarEvents.id, dated?.event ?? ""))
        .get(),
    ).toBeUndefined();
    // Another school can neither see nor delete the other mark.
    expect((await call("/mark/delete-mark", { markId: oral?._id ?? "" }, other)).reply.status).toBe("error");
  });

  it("refuses a semester the class does not have", async () => {
    const classroom = classroomOf(2, false);
    const { reply } = await call(
      "/mark/create-mark",
      {
        classroomId: classroom.id,
        marks: [
          { markData: { title: "Trop loin", type: "exam", coefficient: 1, maxValue: 20, semester: 3 } },
        ],
      },
      flat,
    );
    expect(reply.status).toBe("error");
  });
});

describe("grading student by student", () => {
  it("stores a grade, keeps an ungraded student ungraded when only the presence changes, and refuses one above the maximum", async () => {
    const classroom = classroomOf(2, false);
    const mark = (await marksOf(classroom.id, 1, flat)).find(
      (row) => row.event !== null && row.mark.type === "exam",
    );
    if (mark === undefined) throw new Error("no seeded exam");
    const rows = await drawerRows(mark._id, flat);
    expect(rows.every((row) => row.attendance?.event?._id === mark.event)).toBe(true);
    const [first, second] = rows;
    const studentId = first?.student?._id ?? "";
    const secondId = second?.student?._id ?? "";

    const graded = await call(
      "/mark/update-student-mark",
      {
        markId: mark._id,
        markData: [{ markValue: 17.5, userId: studentId, attendanceData: { isPresent: true } }],
        eventId: mark.event ?? null,
      },
      flat,
    );
    expect(graded.reply).toMatchObject({ status: "success" });
    const presence = await call(
      "/mark/update-student-mark",
      {
        markId: mark._id,
        markData: [{ markValue: null, userId: secondId, attendanceData: { isPresent: false } }],
        eventId: mark.event ?? null,
      },
      flat,
    );
    expect(presence.reply.status).toBe("success");
    const after = await drawerRows(mark._id, flat);
    expect(after.find((row) => row.student?._id === studentId)).toMatchObject({
      value: 17.5,
      attendance: { isPresent: true },
    });
    expect(after.find((row) => row.student?._id === secondId)).toMatchObject({
      value: null,
      attendance: { isPresent: false },
    });
    const stored = test.sandbox.db
      .select()
      .from(attendances)
      .where(and(eq(attendances.eventId, mark.event ?? ""), eq(attendances.studentId, secondId)))
      .get();
    expect(stored?.isPresent).toBe(false);

    const tooHigh = await call(
      "/mark/update-student-mark",
      {
        markId: mark._id,
        markData: [{ markValue: 21, userId: studentId, attendanceData: { isPresent: null } }],
        eventId: null,
      },
      flat,
    );
    expect(tooHigh.reply.status).toBe("error");
    const value = test.sandbox.db
      .select()
      .from(markValues)
      .where(and(eq(markValues.markId, mark._id), eq(markValues.studentId, studentId)))
      .get();
    expect(value?.value).toBe(17.5);
  });

  it("lowering a mark's maximum brings the grades above it down", async () => {
    const classroom = classroomOf(2, false);
    const mark = (await marksOf(classroom.id, 1, flat)).find((row) => row.mark.type === "test");
    if (mark === undefined) throw new Error("no seeded test");
    const studentId = (await drawerRows(mark._id, flat))[0]?.student?._id ?? "";
    await call(
      "/mark/update-student-mark",
      {
        markId: mark._id,
        markData: [{ markValue: 18, userId: studentId, attendanceData: { isPresent: null } }],
        eventId: null,
      },
      flat,
    );
    await call(
      "/mark/update-mark",
      {
        markId: mark._id,
        markData: { title: mark.mark.title ?? "", type: "test", coefficient: 1, maxValue: 10, semester: 1 },
      },
      flat,
    );
    const row = (await drawerRows(mark._id, flat)).find((entry) => entry.student?._id === studentId);
    expect(row?.value).toBe(10);
    expect(test.sandbox.db.select().from(marks).where(eq(marks.id, mark._id)).get()?.maxValue).toBe(10);
  });
});
