import { and, eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { newId } from "../src/accounts/secret";
import { enrolmentBalances } from "../src/database/debts";
import {
  attendances,
  calendarEvents,
  classrooms,
  enrolments,
  groups,
  people,
  receipts,
  scheduleSessions,
} from "../src/database/schema";
import { demoSchools } from "../src/seed/schools";
import { startTestSandbox, type TestSandbox } from "./harness";

// A Monday. Groups are taught 08:00-10:00, 10:00-12:00, 13:00-15:00 and 15:00-16:00; the demo
// school's boarders study 00:00-08:00, 12:00-13:00 and 16:00-24:00. The demo school takes presence
// once a day, the training centre at every session.
const at = (hours: number, minutes = 0) => new Date(2026, 11, 14, hours, minutes).getTime();
const midnight = at(0);
const day = 86_400_000;
const card = (key: string) => `vudivodu://QRScanner?cardKey=${key}`;

let test: TestSandbox;
const tokens: string[] = [];
const schoolIds: string[] = [];
let clock = at(11);

// The demo school, the support school (charged by mode) and the training centre.
const [demo, support, training] = [0, 1, 3];

function setClock(instant: number) {
  test.advance(instant - clock);
  clock = instant;
}

beforeAll(async () => {
  test = await startTestSandbox({ startAt: clock });
  for (const index of [demo, support, training]) {
    tokens[index] = await test.signIn(index);
    schoolIds[index] = test.schoolId(index);
  }
});
afterAll(() => test.close());

const scan = (school: number, raw: string, extra: { itemId?: string; eventId?: string } = {}) =>
  test.call("/attendance/scan", { raw, ...extra }, { token: tokens[school] ?? "" });

function groupTitled(school: number, title: string) {
  const group = test.sandbox.db
    .select()
    .from(groups)
    .where(and(eq(groups.schoolId, schoolIds[school] ?? ""), eq(groups.title, title)))
    .get();
  if (group === undefined) throw new Error(`no group ${title}`);
  return group;
}

/** The students of a group, each with their enrolment in it. */
function studentsOf(school: number, title: string) {
  return test.sandbox.db
    .select({ student: people, enrolment: enrolments })
    .from(enrolments)
    .innerJoin(people, eq(people.id, enrolments.studentId))
    .where(eq(enrolments.groupId, groupTitled(school, title).id))
    .all();
}

function nth<Item>(list: Item[], index: number): Item {
  const item = list[index];
  if (item === undefined) throw new Error(`no item ${index}`);
  return item;
}

const classStudents = () => studentsOf(demo, "1AM - Groupe A");
const boarders = () => studentsOf(demo, "Internat - étude surveillée");
const balanceOf = (enrolmentId: string) =>
  enrolmentBalances(test.sandbox.db, schoolIds[demo] ?? "").find((row) => row.enrolmentId === enrolmentId);

describe("a card scan where presence is taken by the day", () => {
  it("marks a student present for the day from before the first session, once", async () => {
    const { student, enrolment } = nth(classStudents(), 0);
    setClock(at(7, 40));
    expect((await scan(demo, card(student.cardKey))).reply.payload?.outcome).toBe("no-event");
    setClock(at(7, 50));
    const first = await scan(demo, card(student.cardKey));
    expect(first.reply.payload).toMatchObject({
      outcome: "marked",
      alreadyPresent: false,
      student: { _id: student.id, name: student.name, last: student.last, username: student.username },
      item: { _id: enrolment.groupId, title: "1AM - Groupe A", type: "group" },
      event: { title: "1AM - Groupe A", date: midnight, endTime: midnight + day - 1 },
      at: at(7, 50),
    });
    const eventId = first.reply.payload?.event?._id ?? "";
    const row = test.sandbox.db.select().from(calendarEvents).where(eq(calendarEvents.id, eventId)).get();
    expect(row).toMatchObject({
      type: "session",
      isDayBased: true,
      groupId: enrolment.groupId,
      classroomId: null,
    });

    // After lunch, with the bare key: the same day.
    setClock(at(14, 30));
    const again = await scan(demo, ` ${student.cardKey} `);
    expect(again.reply.payload).toMatchObject({
      outcome: "marked",
      alreadyPresent: true,
      event: { _id: eventId },
    });
    const marks = test.sandbox.db
      .select()
      .from(attendances)
      .where(and(eq(attendances.eventId, eventId), eq(attendances.studentId, student.id)))
      .all();
    expect(marks).toEqual([expect.objectContaining({ isPresent: true, presentTime: at(7, 50) })]);

    // A classmate joins the same day's record.
    const other = nth(classStudents(), 1).student;
    expect((await scan(demo, card(other.cardKey))).reply.payload?.event?._id).toBe(eventId);
  });

  it("gives what the student paid and owes, and follows a payment", async () => {
    setClock(at(11));
    const owing = classStudents().find(({ enrolment }) => (balanceOf(enrolment.id)?.debt ?? 0) > 1000);
    if (owing === undefined) throw new Error("nobody owes in the group");
    const before = balanceOf(owing.enrolment.id);
    const first = await scan(demo, card(owing.student.cardKey));
    expect(first.reply.payload?.payment).toMatchObject({
      status: (before?.paid ?? 0) > 0 ? "debt" : "unpaid",
      debt: before?.debt,
      paid: before?.paid,
      totalPrice: owing.enrolment.totalPrice,
      remainingUnit: "money",
    });
    test.sandbox.db
      .insert(receipts)
      .values({
        id: newId(),
        schoolId: schoolIds[demo] ?? "",
        type: "broker",
        value: 1000,
        date: at(11),
        status: "success",
        gateway: "cash",
        senderId: owing.student.id,
        senderName: owing.student.name,
        receiverName: demoSchools[demo]?.name ?? "",
        enrolmentId: owing.enrolment.id,
        createdAt: at(11),
      })
      .run();
    const second = await scan(demo, card(owing.student.cardKey));
    expect(second.reply.payload?.payment).toMatchObject({
      status: "debt",
      debt: (before?.debt ?? 0) - 1000,
      paid: (before?.paid ?? 0) + 1000,
    });
  });

  it("asks for the class when two of the student's are open, and marks the one picked", async () => {
    setClock(at(11, 30));
    const { student } = nth(classStudents(), 2);
    const boarding = groupTitled(demo, "Internat - étude surveillée");
    test.sandbox.db
      .insert(enrolments)
      .values({
        id: newId(),
        schoolId: schoolIds[demo] ?? "",
        studentId: student.id,
        groupId: boarding.id,
        totalPrice: 0,
        itemsNumber: 0,
        selectedFees: [],
        startDate: midnight - 30 * day,
        createdAt: midnight - 30 * day,
      })
      .run();
    const asked = await scan(demo, card(student.cardKey));
    expect(asked.reply.payload?.outcome).toBe("choose-item");
    expect(asked.reply.payload?.items?.map((item) => item.title).sort()).toEqual([
      "1AM - Groupe A",
      "Internat - étude surveillée",
    ]);
    const boardingItem = asked.reply.payload?.items?.find((item) => item._id === boarding.id);
    expect(boardingItem?.payment.status).toBe("free");
    const picked = await scan(demo, card(student.cardKey), { itemId: boarding.id });
    expect(picked.reply.payload).toMatchObject({
      outcome: "marked",
      item: { _id: boarding.id },
      event: { title: "Internat - étude surveillée", date: midnight },
    });
    const elsewhere = await scan(demo, card(student.cardKey), {
      itemId: groupTitled(demo, "2AM - Groupe A").id,
    });
    expect(elsewhere.reply).toMatchObject({ status: "error" });
  });

  it("finds no session once the day's classes are over, and lists the student's classes", async () => {
    setClock(at(17));
    const { student } = nth(classStudents(), 3);
    expect((await scan(demo, card(student.cardKey))).reply.payload).toMatchObject({
      outcome: "no-event",
      student: { _id: student.id },
      items: [{ title: "1AM - Groupe A", type: "group" }],
    });
    // The boarders study until midnight.
    const { student: boarder } = nth(boarders(), 0);
    expect((await scan(demo, card(boarder.cardKey))).reply.payload?.outcome).toBe("marked");
  });

  it("tells apart cards of no one, of someone who is not a student and of a student in no class", async () => {
    setClock(at(11));
    const teacher = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolIds[demo] ?? ""), eq(people.kind, "teacher")))
      .get();
    expect((await scan(demo, card(teacher?.cardKey ?? ""))).reply.payload?.outcome).toBe("not-a-student");
    expect((await scan(demo, card("NO-SUCH-CARD"))).reply.payload).toEqual({
      outcome: "unknown-card",
      at: at(11),
    });
    expect((await scan(demo, "vudivodu://QRScanner?cardKey=")).reply.payload?.outcome).toBe("unknown-card");

    const settled = classStudents().find(({ enrolment }) => balanceOf(enrolment.id)?.debt === 0);
    if (settled === undefined) throw new Error("nobody is settled in the group");
    const groupId = settled.enrolment.groupId ?? "";
    const fired = await test.call(
      "/classroom/fire-student",
      { studentId: settled.student.id, groupId },
      { token: tokens[demo] ?? "" },
    );
    expect(fired.reply.status).toBe("success");
    expect((await scan(demo, card(settled.student.cardKey))).reply.payload).toMatchObject({
      outcome: "no-enrolment",
      student: { _id: settled.student.id },
    });
  });

  it("finds only the school's own people", async () => {
    setClock(at(11));
    const { student } = nth(classStudents(), 4);
    expect((await scan(support, card(student.cardKey))).reply.payload?.outcome).toBe("unknown-card");
    expect(await test.call("/attendance/scan", { raw: card(student.cardKey) })).toMatchObject({
      status: 401,
    });
  });
});

describe("a card scan where presence is taken at every session", () => {
  const web = () => studentsOf(training, "Développement web - promotion 2026");
  const accounting = () => studentsOf(training, "Comptabilité et gestion");

  it("marks the session running now", async () => {
    setClock(at(11));
    const { student } = nth(web(), 0);
    const reply = await scan(training, card(student.cardKey));
    expect(reply.reply.payload).toMatchObject({
      outcome: "marked",
      event: { date: at(10), endTime: at(12) },
    });
    const row = test.sandbox.db
      .select()
      .from(calendarEvents)
      .where(eq(calendarEvents.id, reply.reply.payload?.event?._id ?? ""))
      .get();
    expect(row).toMatchObject({ isDayBased: false, date: at(10), groupId: nth(web(), 0).enrolment.groupId });
  });

  it("asks for the session when one is ending as the next opens, and marks the one picked", async () => {
    setClock(at(9, 50));
    const { student } = nth(web(), 1);
    const payload = (await scan(training, card(student.cardKey))).reply.payload;
    expect(payload).toMatchObject({
      outcome: "choose-event",
      item: { title: "Développement web - promotion 2026" },
    });
    expect(payload?.events?.map((event) => [event.date, event.endTime])).toEqual([
      [at(8), at(10)],
      [at(10), at(12)],
    ]);
    const itemId = payload?.item?._id ?? "";
    const next = payload?.events?.[1]?._id ?? "";
    const picked = await scan(training, card(student.cardKey), { itemId, eventId: next });
    expect(picked.reply.payload).toMatchObject({ outcome: "marked", event: { date: at(10) } });
    const stale = await scan(training, card(student.cardKey), { itemId, eventId: "weekly:gone:0" });
    expect(stale.reply).toMatchObject({ status: "error" });
  });

  it("keeps a picked session good after another scan first wrote it in the calendar", async () => {
    setClock(at(9, 55));
    const [first, second] = [nth(accounting(), 0), nth(accounting(), 1)];
    const asked = (await scan(training, card(first.student.cardKey))).reply.payload;
    const offered = asked?.events?.find((event) => event.date === at(10));
    expect(offered?._id).toMatch(/^weekly:/);
    const pick = { itemId: asked?.item?._id ?? "", eventId: offered?._id ?? "" };
    expect((await scan(training, card(second.student.cardKey), pick)).reply.payload?.outcome).toBe("marked");
    const late = await scan(training, card(first.student.cardKey), pick);
    expect(late.reply.payload).toMatchObject({
      outcome: "marked",
      alreadyPresent: false,
      event: { date: at(10) },
    });
    expect(late.reply.payload?.event?._id).not.toMatch(/^weekly:/);
  });

  it("counts the sessions a student has left in a class charged by the session", async () => {
    setClock(at(11));
    const db = test.sandbox.db;
    const enrolment = db
      .select()
      .from(enrolments)
      .where(eq(enrolments.schoolId, schoolIds[support] ?? ""))
      .get();
    const classroomId = enrolment?.classroomId ?? "";
    const student = db
      .select()
      .from(people)
      .where(eq(people.id, enrolment?.studentId ?? ""))
      .get();
    // Four sessions for 4,000 DA, and a session of the class running now.
    db.update(classrooms)
      .set({ mode: "sessional", price: 4000, period: 4 })
      .where(eq(classrooms.id, classroomId))
      .run();
    db.update(enrolments)
      .set({ itemsNumber: 4, totalPrice: 4000, startDate: midnight - 30 * day })
      .where(eq(enrolments.id, enrolment?.id ?? ""))
      .run();
    db.delete(scheduleSessions)
      .where(and(eq(scheduleSessions.classroomId, classroomId), eq(scheduleSessions.day, "2")))
      .run();
    db.insert(scheduleSessions)
      .values({
        id: newId(),
        schoolId: schoolIds[support] ?? "",
        classroomId,
        day: "2",
        startTime: "10:30",
        endTime: "12:00",
        isOnline: false,
        link: "",
      })
      .run();
    const attendedBefore = db
      .select()
      .from(attendances)
      .innerJoin(calendarEvents, eq(calendarEvents.id, attendances.eventId))
      .where(
        and(
          eq(attendances.studentId, student?.id ?? ""),
          eq(attendances.isPresent, true),
          eq(calendarEvents.classroomId, classroomId),
        ),
      )
      .all().length;
    const left = 4 - attendedBefore - 1;
    for (const alreadyPresent of [false, true]) {
      const reply = await scan(support, card(student?.cardKey ?? ""), { itemId: classroomId });
      expect(reply.reply.payload).toMatchObject({
        outcome: "marked",
        alreadyPresent,
        payment: { remaining: left > 0 ? left : "passed", remainingUnit: "sessions", unitPrice: 1000 },
      });
    }
  });
});
