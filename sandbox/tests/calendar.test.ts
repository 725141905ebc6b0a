import type { AttendanceRecord, CalendarEvent } from "@kelto/contract";
import { and, eq, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { classrooms } from "../src/database/schema";
import { startTestSandbox, type TestSandbox } from "./harness";

// A Monday at 11:00; the demo school (index 0) is grouped and takes presence by the day, the
// training centre (index 3) at every session.
const at = (dayOfMonth: number, hours: number, minutes = 0) =>
  new Date(2026, 11, dayOfMonth, hours, minutes).getTime();
const now = at(14, 11);

let test: TestSandbox;
let token = "";
let otherToken = "";

beforeAll(async () => {
  test = await startTestSandbox({ startAt: now });
  token = await test.signIn(3);
  otherToken = await test.signIn(1);
});
afterAll(() => test.close());

const call = <Path extends Parameters<TestSandbox["call"]>[0]>(
  path: Path,
  body: Parameters<TestSandbox["call"]>[1] & object,
  as = token,
) => test.call(path, body as never, { token: as });

async function eventsOn(dayOfMonth: number, as = token): Promise<CalendarEvent[]> {
  const { reply } = await call(
    "/attendance/get-events",
    { date: at(dayOfMonth, 0), withRange: true, endDate: at(dayOfMonth, 23, 59) + 59_999 },
    as,
  );
  return (reply.payload as { events: CalendarEvent[] }).events;
}

function firstClassroom(index: number) {
  const row = test.sandbox.db
    .select()
    .from(classrooms)
    .where(and(eq(classrooms.schoolId, test.schoolId(index)), isNull(classrooms.archivedAt)))
    .get();
  if (row === undefined) throw new Error("no classroom");
  return row;
}

describe("the calendar's event list", () => {
  it("holds the week's schedule and the canteen's meals, sorted by start and kept per school", async () => {
    const monday = await eventsOn(14, await test.signIn(0));
    expect(monday.some((event) => event.type === "session" && event._id.startsWith("weekly:"))).toBe(true);
    const meals = monday.filter((event) => event.type === "canteen");
    expect(meals.length).toBeGreaterThan(0);
    expect(meals[0]?.cantine?.name).toBeTruthy();
    const starts = monday.map((event) => event.date);
    expect(starts).toEqual([...starts].sort((first, second) => first - second));
    const training = await eventsOn(14);
    const others = new Set((await eventsOn(14, otherToken)).map((event) => event._id));
    expect(training.every((event) => !others.has(event._id))).toBe(true);
  });

  it("refuses an event that ends before it starts, and a class of another school", async () => {
    const classroom = firstClassroom(3);
    const backwards = await call("/attendance/create-event", {
      eventData: { type: "session", date: at(16, 10), endTime: at(16, 9), classroom: classroom.id },
    });
    expect(backwards.reply.status).toBe("error");
    const foreign = await call(
      "/attendance/create-event",
      { eventData: { type: "session", date: at(16, 10), endTime: at(16, 11), classroom: classroom.id } },
      otherToken,
    );
    expect(foreign.reply.status).toBe("error");
  });
});

describe("an event's life", () => {
  it("is created, moved with its end, marked and cancelled, and the list shows each step", async () => {
    const classroom = firstClassroom(3);
    const created = await call("/attendance/create-event", {
      eventData: {
        type: "session",
        subType: "additional",
        description: "Rattrapage",
        date: at(16, 10, 15),
        endTime: at(16, 11, 45),
        classroom: classroom.id,
        isOnline: false,
        link: "",
      },
    });
    expect(created.reply.status).toBe("success");
    const id = (created.reply.payload as { event: CalendarEvent }).event._id;
    expect((await eventsOn(16)).find((event) => event._id === id)).toMatchObject({
      description: "Rattrapage",
      classroom: { _id: classroom.id, title: classroom.title },
    });

    const moved = await call("/attendance/update-event", {
      eventId: id,
      eventData: { type: "session", date: at(17, 10, 15), endTime: at(17, 11, 45), status: "updated" },
    });
    expect(moved.reply.status).toBe("success");
    expect((await eventsOn(16)).some((event) => event._id === id)).toBe(false);
    expect((await eventsOn(17)).find((event) => event._id === id)).toMatchObject({
      date: at(17, 10, 15),
      endTime: at(17, 11, 45),
      status: "updated",
    });

    const list = await call("/attendance/get-attendance-event", {
      eventId: id,
      classroomId: classroom.id,
      pagination: { numItems: 20, cursor: null },
    });
    const records = (list.reply.payload as { attendances: AttendanceRecord[] }).attendances;
    const student = records[0]?.student?._id ?? "";
    expect(student).not.toBe("");
    const saved = await call("/attendance/update-attendance-student", {
      attendanceId: null,
      attendanceData: { absenceReason: "Malade", attachments: [], isPresent: false },
      eventId: id,
      studentId: student,
    });
    expect(saved.reply.payload).toMatchObject({ attendance: { isPresent: false, absenceReason: "Malade" } });
    const info = await call("/attendance/get-event-info", { eventId: id });
    expect(info.reply.payload).toMatchObject({ attendance: { absent: 1, total: records.length } });

    await call("/attendance/update-event", {
      eventId: id,
      eventData: { status: "canceled", description: "" },
    });
    expect((await eventsOn(17)).find((event) => event._id === id)).toMatchObject({
      status: "canceled",
      description: null,
    });
  });

  it("writes a weekly occurrence when it is first changed, and moving it frees its slot that week", async () => {
    const before = (await eventsOn(14)).filter((event) => event._id.startsWith("weekly:"));
    const occurrence = before[0];
    if (occurrence === undefined) throw new Error("no weekly session on Monday");
    const duration = (occurrence.endTime ?? 0) - occurrence.date;
    const moved = await call("/attendance/update-event", {
      eventId: occurrence._id,
      eventData: { date: occurrence.date + 86_400_000, endTime: occurrence.date + 86_400_000 + duration },
    });
    const written = (moved.reply.payload as { event: CalendarEvent }).event;
    expect(written._id.startsWith("weekly:")).toBe(false);
    const monday = await eventsOn(14);
    expect(monday.some((event) => event._id === occurrence._id)).toBe(false);
    expect(
      monday.find(
        (event) => event.date === occurrence.date && event.classroom?._id === occurrence.classroom?._id,
      ),
    ).toMatchObject({ status: "canceled" });
    expect((await eventsOn(15)).find((event) => event._id === written._id)?.endTime).toBe(
      occurrence.date + 86_400_000 + duration,
    );
  });

  it("refuses a student the event does not expect", async () => {
    const event = (await eventsOn(14)).find((entry) => entry.type === "session");
    const stranger = await call("/attendance/update-attendance-student", {
      attendanceId: null,
      attendanceData: { absenceReason: "", isPresent: true },
      eventId: event?._id ?? "",
      studentId: "nobody",
    });
    expect(stranger.reply.status).toBe("error");
  });
});
