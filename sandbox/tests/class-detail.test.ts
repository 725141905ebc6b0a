import type { ReplyOf, SubjectData } from "@kelto/contract";
import { eq } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { nextSession } from "../src/api/class-detail";
import { classrooms, enrolments, people } from "../src/database/schema";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
const tokens: string[] = [];
const grouped = 0;
const flat = 1;
beforeAll(async () => {
  test = await startTestSandbox();
  for (const index of [grouped, flat]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

const as = (index: number) => ({ token: tokens[index] as string });

async function firstUnitId(index: number): Promise<string> {
  const { reply } = await test.call(
    "/classroom/get-classrooms",
    { pagination: { cursor: null, numItems: 1 } },
    as(index),
  );
  return reply.payload?.groups?.[0]?._id ?? reply.payload?.classrooms?.[0]?._id ?? "";
}

async function aTeacher(index: number): Promise<string> {
  const { reply } = await test.call("/classroom/get-teachers", { keyword: "" }, as(index));
  const id = reply.payload?.teachers?.[0]?._id;
  expect(id).toBeDefined();
  return id ?? "";
}

function deleteSubject(index: number, body: { classroomId: string; groupId: string }) {
  const text = JSON.stringify(body);
  // Node sends no length for a DELETE body by itself; a browser's fetch does.
  return send(`${test.sandbox.origins.api}/classroom/delete-group-subject`, {
    method: "DELETE",
    headers: {
      "Content-Type": "application/json",
      "Content-Length": String(Buffer.byteLength(text)),
      Authorization: `Bearer ${tokens[index]}`,
      locale: "en",
    },
    body: text,
  });
}

describe("a group's subjects", () => {
  it("are created, changed and deleted, timetable and all", async () => {
    const groupId = await firstUnitId(grouped);
    const teacher = await aTeacher(grouped);
    const subjectData: SubjectData = {
      title: "  Robotique  ",
      field: "technology",
      coefficient: 2,
      teacher,
      schedule: [{ day: "2", startTime: "10:00", endTime: "11:30", isOnline: true, link: "" }],
      startDate: null,
      endDate: null,
    };
    const created = await test.call("/classroom/create-group-subject", { groupId, subjectData }, as(grouped));
    expect(created.reply.status).toBe("success");
    const id = created.reply.payload?._id ?? "";
    expect(test.sandbox.db.select().from(classrooms).where(eq(classrooms.id, id)).get()?.groupId).toBe(
      groupId,
    );

    const listed = await test.call("/classroom/get-group-subjects", { groupId }, as(grouped));
    const subject = listed.reply.payload?.find((row) => row._id === id);
    expect(subject).toMatchObject({ title: "Robotique", coefficient: 2, teacher: { _id: teacher } });
    expect(subject?.schedule).toEqual([subjectData.schedule[0]]);
    expect(subject?.event?.isOnline).toBe(true);

    // The timetable is written only when the dialog says it changed.
    const other = { ...subjectData, title: "Robotique 2", schedule: [] };
    for (const [scheduleChanged, sessions] of [
      [false, 1],
      [true, 0],
    ] as const) {
      const updated = await test.call(
        "/classroom/update-group-subject",
        { classroomId: id, classroomData: other, scheduleChanged },
        as(grouped),
      );
      expect(updated.reply.payload?.title).toBe("Robotique 2");
      expect(updated.reply.payload?.schedule).toHaveLength(sessions);
    }

    // A link is kept, trimmed, for an online session only.
    const linked = await test.call(
      "/classroom/update-group-subject",
      {
        classroomId: id,
        classroomData: {
          ...other,
          schedule: [
            {
              day: "1",
              startTime: "08:00",
              endTime: "09:00",
              isOnline: true,
              link: " https://meet.kelto.localhost/r1 ",
            },
            {
              day: "3",
              startTime: "08:00",
              endTime: "09:00",
              isOnline: false,
              link: "https://meet.kelto.localhost/r2",
            },
          ],
        },
        scheduleChanged: true,
      },
      as(grouped),
    );
    expect(linked.reply.payload?.schedule?.map((session) => session.link)).toEqual([
      "https://meet.kelto.localhost/r1",
      "",
    ]);

    const answer = await deleteSubject(grouped, { classroomId: id, groupId });
    expect(answer.json()).toMatchObject({
      status: "success",
    });
    expect(test.sandbox.db.select().from(classrooms).where(eq(classrooms.id, id)).get()).toBeUndefined();
    expect((await deleteSubject(grouped, { classroomId: id, groupId })).json()).toMatchObject({
      status: "error",
    });
  });

  it("refuse what does not belong to the school or cannot be held", async () => {
    const groupId = await firstUnitId(grouped);
    const otherTeacher = await aTeacher(flat);
    const base: SubjectData = {
      title: "Physique",
      field: "physics",
      coefficient: 1,
      teacher: await aTeacher(grouped),
      schedule: [],
      startDate: null,
      endDate: null,
    };
    const cases: [string, { groupId: string; subjectData: SubjectData }, number][] = [
      ["another school's group", { groupId: await firstUnitId(flat), subjectData: base }, 200],
      ["another school's teacher", { groupId, subjectData: { ...base, teacher: otherTeacher } }, 200],
      [
        "dates in the wrong order",
        { groupId, subjectData: { ...base, startDate: 2000, endDate: 1000 } },
        200,
      ],
      [
        "a session ending as it starts",
        { groupId, subjectData: { ...base, schedule: [{ day: "0", startTime: "14:00", endTime: "14:00" }] } },
        400,
      ],
    ];
    for (const [name, body, status] of cases) {
      const { status: code, reply } = await test.call("/classroom/create-group-subject", body, as(grouped));
      expect({ name, code, status: reply.status }).toEqual({ name, code: status, status: "error" });
    }
    const { reply } = await test.call("/classroom/get-group-subjects", { groupId }, as(grouped));
    expect(
      reply.payload?.some((subject) => subject.title === "Physique" && subject.teacher?._id === otherTeacher),
    ).toBe(false);
  });
});

describe("the next session of a subject", () => {
  // Wednesday 2025-01-01 09:00 local: day "4" counted from Saturday.
  const now = new Date(2025, 0, 1, 9, 0).getTime();
  const at = (date: number, hours: number, minutes = 0) => new Date(2025, 0, date, hours, minutes).getTime();
  const none = { startDate: null, endDate: null };
  it.each([
    ["later today", [{ day: "4", startTime: "10:00", isOnline: false }], none, at(1, 10)],
    ["started earlier today: next week", [{ day: "4", startTime: "08:00", isOnline: false }], none, at(8, 8)],
    [
      "tomorrow before next week",
      [
        { day: "4", startTime: "08:00", isOnline: false },
        { day: "5", startTime: "07:30", isOnline: false },
      ],
      none,
      at(2, 7, 30),
    ],
    [
      "after the subject ended",
      [{ day: "5", startTime: "10:00", isOnline: false }],
      { startDate: null, endDate: at(1, 0) },
      undefined,
    ],
    [
      "on its last day",
      [{ day: "5", startTime: "10:00", isOnline: false }],
      { startDate: null, endDate: at(2, 0) },
      at(2, 10),
    ],
  ])("%s", (_name, schedule, dates, expected) => {
    expect(nextSession(schedule, now, dates)?.date).toBe(expected);
  });
});

describe("the students of a unit", () => {
  it("are the enrolled students, paged until no cursor comes back", async () => {
    const classroomId = await firstUnitId(flat);
    const enrolled = test.sandbox.db
      .select({ id: enrolments.studentId })
      .from(enrolments)
      .where(eq(enrolments.classroomId, classroomId))
      .all()
      .map((row) => row.id);
    expect(enrolled.length).toBeGreaterThan(2);
    const seen: string[] = [];
    let cursor: string | null = null;
    do {
      const { reply }: { reply: ReplyOf<"/payment/get-payment"> } = await test.call(
        "/payment/get-payment",
        {
          itemId: classroomId,
          itemType: "classroom",
          pagination: { cursor, numItems: 2 },
          filters: { keyword: "" },
        },
        as(flat),
      );
      expect(reply.status).toBe("success");
      for (const row of reply.payload?.data.list ?? [])
        seen.push(typeof row.student === "string" ? row.student : (row.student?._id ?? ""));
      cursor = reply.payload?.data.cursor ?? null;
    } while (cursor !== null);
    expect(seen.sort()).toEqual([...enrolled].sort());
  });

  it("are found by name and by payment status", async () => {
    const classroomId = await firstUnitId(flat);
    const read = async (filters: { keyword: string; paymentStatus?: ("paid" | "unpaid" | "debt")[] }) =>
      (
        await test.call(
          "/payment/get-payment",
          {
            itemId: classroomId,
            itemType: "classroom",
            pagination: { cursor: null, numItems: 100 },
            filters,
          },
          as(flat),
        )
      ).reply.payload?.data.list ?? [];
    const all = await read({ keyword: "" });
    const first = all[0];
    const person = typeof first?.student === "object" ? first.student : undefined;
    expect(person?._creationTime).toBeTypeOf("number");
    const found = await read({ keyword: `${person?.name} ${person?.last}` });
    expect(found.map((row) => row._id)).toContain(first?._id);
    for (const status of ["paid", "unpaid", "debt"] as const) {
      const rows = await read({ keyword: "", paymentStatus: [status] });
      expect(rows.every((row) => row.paymentStatus === status)).toBe(true);
      expect(rows.length).toBe(all.filter((row) => row.paymentStatus === status).length);
    }
    expect(all.some((row) => row.paymentStatus === "debt" && (row.debt ?? 0) > 0)).toBe(true);
  });

  it("of a group's subject are the group's; another school's unit is refused", async () => {
    const groupId = await firstUnitId(grouped);
    const subject = test.sandbox.db.select().from(classrooms).where(eq(classrooms.groupId, groupId)).get();
    const body = (itemId: string, itemType: "group" | "classroom") => ({
      itemId,
      itemType,
      pagination: { cursor: null, numItems: 100 },
    });
    const ofGroup = await test.call("/payment/get-payment", body(groupId, "group"), as(grouped));
    const ofSubject = await test.call(
      "/payment/get-payment",
      body(subject?.id ?? "", "classroom"),
      as(grouped),
    );
    expect(ofGroup.reply.payload?.data.list.length).toBeGreaterThan(0);
    expect(ofSubject.reply.payload?.data.list).toEqual(ofGroup.reply.payload?.data.list);
    const refused = await test.call("/payment/get-payment", body(groupId, "group"), as(flat));
    expect(refused.reply.status).toBe("error");
  });

  it("leave out a student who left the school", async () => {
    const classroomId = await firstUnitId(flat);
    const body = {
      itemId: classroomId,
      itemType: "classroom" as const,
      pagination: { cursor: null, numItems: 100 },
    };
    const before = (await test.call("/payment/get-payment", body, as(flat))).reply.payload?.data.list ?? [];
    const leaving = before[0];
    const id = typeof leaving?.student === "string" ? leaving.student : (leaving?.student?._id ?? "");
    test.sandbox.db.update(people).set({ leftAt: Date.now() }).where(eq(people.id, id)).run();
    const after = (await test.call("/payment/get-payment", body, as(flat))).reply.payload?.data.list ?? [];
    expect(after).toHaveLength(before.length - 1);
  });
});

describe("the teacher search", () => {
  it("answers a keyword alone, and the paged list still answers", async () => {
    const { reply } = await test.call("/classroom/get-teachers", { keyword: "" }, as(flat));
    const first = reply.payload?.teachers?.[0];
    const found = await test.call("/classroom/get-teachers", { keyword: first?.last ?? "" }, as(flat));
    expect(found.reply.payload?.teachers?.map((teacher) => teacher._id)).toContain(first?._id);
    const none = await test.call("/classroom/get-teachers", { keyword: "zzzz-nobody" }, as(flat));
    expect(none.reply.payload?.teachers).toEqual([]);
    const paged = await test.call(
      "/classroom/get-teachers",
      { pagination: { cursor: null, numItems: 5 }, filters: { keyword: "" } },
      as(flat),
    );
    expect(paged.reply.payload?.teachers?.[0]?.salaryType).toBeDefined();
  });
});
