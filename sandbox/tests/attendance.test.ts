import { and, eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { newId } from "../src/accounts/secret";
import { enrolmentBalances } from "../src/database/debts";
import {
  accounts,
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

// A Monday. The demo school's groups are taught 08:00-10:00, 10:00-12:00, 13:00-15:00 and 15:00-16:00;
// its boarders study 00:00-08:00, 12:00-13:00 and 16:00-24:00.
const at = (hours: number, minutes = 0) => new Date(2026, 11, 14, hours, minutes).getTime();
const card = (key: string) => `vudivodu://QRScanner?cardKey=${key}`;

let test: TestSandbox;
let token: string;
let otherToken: string;
let schoolId: string;
let clock = at(11);

function setClock(instant: number) {
  test.advance(instant - clock);
  clock = instant;
}

beforeAll(async () => {
  test = await startTestSandbox({ startAt: clock });
  token = await test.signIn(0);
  otherToken = await test.signIn(1);
  const account = test.sandbox.db
    .select()
    .from(accounts)
    .where(eq(accounts.email, demoSchools[0]?.email ?? ""))
    .get();
  schoolId = account?.schoolId ?? "";
});
afterAll(() => test.close());

const scan = (raw: string, extra: { itemId?: string; eventId?: string } = {}, as = token) =>
  test.call("/attendance/scan", { raw, ...extra }, { token: as });

function groupTitled(title: string) {
  const group = test.sandbox.db
    .select()
    .from(groups)
    .where(and(eq(groups.schoolId, schoolId), eq(groups.title, title)))
    .get();
  if (group === undefined) throw new Error(`no group ${title}`);
  return group;
}

/** The students of a group, each with their enrolment in it. */
function studentsOf(title: string) {
  return test.sandbox.db
    .select({ student: people, enrolment: enrolments })
    .from(enrolments)
    .innerJoin(people, eq(people.id, enrolments.studentId))
    .where(eq(enrolments.groupId, groupTitled(title).id))
    .all();
}

const classStudents = () => studentsOf("1AM - Groupe A");
const boarders = () => studentsOf("Internat - étude surveillée");

describe("a card scan", () => {
  it("marks a student present in the session running now, once", async () => {
    setClock(at(11));
    const [{ student, enrolment } = { student: undefined, enrolment: undefined }] = classStudents();
    if (student === undefined) throw new Error("no student");
    const first = await scan(card(student.cardKey));
    expect(first.reply.payload).toMatchObject({
      outcome: "marked",
      alreadyPresent: false,
      student: { _id: student.id, name: student.name, last: student.last, username: student.username },
      item: { _id: enrolment.groupId, title: "1AM - Groupe A", type: "group" },
      event: { date: at(10), endTime: at(12) },
      at: at(11),
    });
    const eventId = first.reply.payload?.event?._id ?? "";
    const row = test.sandbox.db.select().from(calendarEvents).where(eq(calendarEvents.id, eventId)).get();
    expect(row).toMatchObject({ type: "session", date: at(10), groupId: enrolment.groupId });
    // The bare key is the same card.
    setClock(at(11, 20));
    const again = await scan(` ${student.cardKey} `);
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
    expect(marks).toEqual([expect.objectContaining({ isPresent: true, presentTime: at(11) })]);
  });

  it("gives what the student paid and owes, and follows a payment", async () => {
    setClock(at(11));
    const owing = classStudents().find(
      ({ enrolment }) =>
        (enrolmentBalances(test.sandbox.db, schoolId).find((row) => row.enrolmentId === enrolment.id)?.debt ??
          0) > 1000,
    );
    if (owing === undefined) throw new Error("nobody owes in the group");
    const balance = () =>
      enrolmentBalances(test.sandbox.db, schoolId).find((row) => row.enrolmentId === owing.enrolment.id);
    const before = balance();
    const first = await scan(card(owing.student.cardKey));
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
        schoolId,
        type: "broker",
        value: 1000,
        date: at(11),
        status: "success",
        gateway: "cash",
        senderId: owing.student.id,
        senderName: owing.student.name,
        receiverName: demoSchools[0]?.name ?? "",
        enrolmentId: owing.enrolment.id,
        createdAt: at(11),
      })
      .run();
    const second = await scan(card(owing.student.cardKey));
    expect(second.reply.payload?.payment).toMatchObject({
      status: "debt",
      debt: (before?.debt ?? 0) - 1000,
      paid: (before?.paid ?? 0) + 1000,
    });
  });

  it("counts the sessions a student has left in a class charged by the session", async () => {
    setClock(at(11));
    const db = test.sandbox.db;
    const support = db
      .select()
      .from(accounts)
      .where(eq(accounts.email, demoSchools[1]?.email ?? ""))
      .get();
    const enrolment = db
      .select()
      .from(enrolments)
      .where(eq(enrolments.schoolId, support?.schoolId ?? ""))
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
      .set({ itemsNumber: 4, totalPrice: 4000, startDate: at(0) - 30 * 86_400_000 })
      .where(eq(enrolments.id, enrolment?.id ?? ""))
      .run();
    db.delete(scheduleSessions)
      .where(and(eq(scheduleSessions.classroomId, classroomId), eq(scheduleSessions.day, "2")))
      .run();
    db.insert(scheduleSessions)
      .values({
        id: newId(),
        schoolId: support?.schoolId ?? "",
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
      const reply = await scan(card(student?.cardKey ?? ""), { itemId: classroomId }, otherToken);
      expect(reply.reply.payload).toMatchObject({
        outcome: "marked",
        alreadyPresent,
        payment: { remaining: left > 0 ? left : "passed", remainingUnit: "sessions", unitPrice: 1000 },
      });
    }
  });

  it("asks for the session when two are open, and marks the one picked", async () => {
    // At 09:50 the first session is ending and the next already takes arrivals.
    setClock(at(9, 50));
    const { student } = classStudents()[1] ?? {};
    if (student === undefined) throw new Error("no student");
    const asked = await scan(card(student.cardKey));
    const payload = asked.reply.payload;
    expect(payload).toMatchObject({ outcome: "choose-event", item: { title: "1AM - Groupe A" } });
    expect(payload?.events?.map((event) => [event.date, event.endTime])).toEqual([
      [at(8), at(10)],
      [at(10), at(12)],
    ]);
    const next = payload?.events?.[1];
    const picked = await scan(card(student.cardKey), {
      itemId: payload?.item?._id ?? "",
      eventId: next?._id ?? "",
    });
    expect(picked.reply.payload).toMatchObject({ outcome: "marked", event: { date: at(10) } });
    const stale = await scan(card(student.cardKey), {
      itemId: payload?.item?._id ?? "",
      eventId: "weekly:gone:0",
    });
    expect(stale.reply).toMatchObject({ status: "error" });
  });

  it("keeps a picked session good after another scan first wrote it in the calendar", async () => {
    setClock(at(9, 55));
    const [first, second] = studentsOf("2AM - Groupe A");
    if (first === undefined || second === undefined) throw new Error("no students");
    const asked = (await scan(card(first.student.cardKey))).reply.payload;
    const offered = asked?.events?.find((event) => event.date === at(10));
    expect(offered?._id).toMatch(/^weekly:/);
    const pick = { itemId: asked?.item?._id ?? "", eventId: offered?._id ?? "" };
    expect((await scan(card(second.student.cardKey), pick)).reply.payload?.outcome).toBe("marked");
    const late = await scan(card(first.student.cardKey), pick);
    expect(late.reply.payload).toMatchObject({
      outcome: "marked",
      alreadyPresent: false,
      event: { date: at(10) },
    });
    expect(late.reply.payload?.event?._id).not.toMatch(/^weekly:/);
  });

  it("asks for the class when two of the student's are in session, and marks the one picked", async () => {
    setClock(at(12, 50));
    const { student } = classStudents()[2] ?? {};
    if (student === undefined) throw new Error("no student");
    const boarding = groupTitled("Internat - étude surveillée");
    test.sandbox.db
      .insert(enrolments)
      .values({
        id: newId(),
        schoolId,
        studentId: student.id,
        groupId: boarding.id,
        totalPrice: 0,
        itemsNumber: 0,
        selectedFees: [],
        startDate: at(0) - 30 * 86_400_000,
        createdAt: at(0) - 30 * 86_400_000,
      })
      .run();
    const asked = await scan(card(student.cardKey));
    expect(asked.reply.payload?.outcome).toBe("choose-item");
    expect(asked.reply.payload?.items?.map((item) => item.title).sort()).toEqual([
      "1AM - Groupe A",
      "Internat - étude surveillée",
    ]);
    const boardingItem = asked.reply.payload?.items?.find((item) => item._id === boarding.id);
    expect(boardingItem?.payment.status).toBe("free");
    const picked = await scan(card(student.cardKey), { itemId: boarding.id });
    expect(picked.reply.payload).toMatchObject({
      outcome: "marked",
      item: { _id: boarding.id },
      event: { date: at(12), endTime: at(13) },
    });
    const elsewhere = await scan(card(student.cardKey), { itemId: groupTitled("2AM - Groupe A").id });
    expect(elsewhere.reply).toMatchObject({ status: "error" });
  });

  it("finds no session between classes, and lists the student's classes", async () => {
    setClock(at(12, 20));
    const { student } = classStudents()[3] ?? {};
    if (student === undefined) throw new Error("no student");
    const reply = await scan(card(student.cardKey));
    expect(reply.reply.payload).toMatchObject({
      outcome: "no-event",
      student: { _id: student.id },
      items: [{ title: "1AM - Groupe A", type: "group" }],
    });
    // The boarders study then.
    const { student: boarder } = boarders()[0] ?? {};
    expect((await scan(card(boarder?.cardKey ?? ""))).reply.payload?.outcome).toBe("marked");
  });

  it("tells apart cards of no one, of someone who is not a student and of a student in no class", async () => {
    setClock(at(11));
    const teacher = test.sandbox.db
      .select()
      .from(people)
      .where(and(eq(people.schoolId, schoolId), eq(people.kind, "teacher")))
      .get();
    expect((await scan(card(teacher?.cardKey ?? ""))).reply.payload?.outcome).toBe("not-a-student");
    expect((await scan(card("NO-SUCH-CARD"))).reply.payload).toEqual({ outcome: "unknown-card", at: at(11) });
    expect((await scan("vudivodu://QRScanner?cardKey=")).reply.payload?.outcome).toBe("unknown-card");

    const settled = classStudents().find(
      ({ enrolment }) =>
        enrolmentBalances(test.sandbox.db, schoolId).find((row) => row.enrolmentId === enrolment.id)?.debt ===
        0,
    );
    if (settled === undefined) throw new Error("nobody is settled in the group");
    const groupId = settled.enrolment.groupId ?? "";
    const fired = await test.call(
      "/classroom/fire-student",
      { studentId: settled.student.id, groupId },
      { token },
    );
    expect(fired.reply.status).toBe("success");
    expect((await scan(card(settled.student.cardKey))).reply.payload).toMatchObject({
      outcome: "no-enrolment",
      student: { _id: settled.student.id },
    });
  });

  it("finds only the school's own people", async () => {
    setClock(at(11));
    const { student } = classStudents()[4] ?? {};
    const elsewhere = await scan(card(student?.cardKey ?? ""), {}, otherToken);
    expect(elsewhere.reply.payload?.outcome).toBe("unknown-card");
    expect(await test.call("/attendance/scan", { raw: card(student?.cardKey ?? "") })).toMatchObject({
      status: 401,
    });
  });
});
