import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
const tokens: string[] = [];
// A Saturday morning; the seed dates from it.
const start = new Date(2026, 2, 7, 9, 0).getTime();
beforeAll(async () => {
  test = await startTestSandbox({ startAt: start });
  // The private school (grouped) and the support school (flat).
  for (const index of [0, 1]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

const as = (index: number) => ({ token: tokens[index] as string });

async function someTeacher(index: number): Promise<string> {
  const { reply } = await test.call(
    "/classroom/get-teachers",
    { pagination: { cursor: null, numItems: 1 }, filters: { keyword: "" } },
    as(index),
  );
  return reply.payload?.teachers?.[0]?._id ?? "";
}

const classroom = (teacher: string | null) => ({
  title: "Physique Fixture",
  level: "lycee",
  field: "physics",
  teacher,
  academicYear: "2",
  schedule: [{ day: "0" as const, startTime: "16:00", endTime: "17:30", isOnline: false, link: "" }],
  mode: "monthly" as const,
  packs: [{ price: 3000, period: 1 }],
  price: 3000,
  maxStudents: 12,
  location: null,
  color: "#3498db",
  description: "",
  frontPicture: null,
  backPicture: null,
  majors: ["mathematiques"],
  startDate: null,
  endDate: null,
});

async function listed(index: number, body: Record<string, unknown> = {}) {
  const { reply } = await test.call(
    "/classroom/get-classrooms",
    { pagination: { cursor: null, numItems: 100 }, status: "all", ...body },
    as(index),
  );
  return reply;
}

describe("writing a class of a flat school", () => {
  it("creates it with its timetable, lists it with its next session and puts it in the calendar", async () => {
    const teacher = await someTeacher(1);
    const { reply } = await test.call(
      "/classroom/create-classroom",
      { classroomsData: [classroom(teacher)] },
      as(1),
    );
    expect(Array.isArray(reply)).toBe(true);
    const created = Array.isArray(reply) ? reply[0] : reply;
    expect(created?.status).toBe("success");
    const id = created?.payload?._id ?? "";

    const row = (await listed(1, { keyword: "Physique Fixture" })).payload?.classrooms?.[0];
    expect(row).toMatchObject({
      _id: id,
      field: "physics",
      mode: "monthly",
      maxStudents: 12,
      studentsCount: 0,
    });
    expect(row?.teacher?._id).toBe(teacher);
    // Saturday 16:00 of the same day.
    expect(row?.nextSession).toBe(new Date(2026, 2, 7, 16, 0).getTime());

    const { reply: calendar } = await test.call(
      "/attendance/get-events",
      { date: start, withRange: true, endDate: start + 7 * 86_400_000 },
      as(1),
    );
    const sessions = calendar.payload?.events.filter((event) => event.classroom?._id === id) ?? [];
    expect(sessions.map((event) => event.date)).toEqual([new Date(2026, 2, 7, 16, 0).getTime()]);

    const { reply: read } = await test.call(
      "/classroom/get-classrooms",
      { classroomId: id, itemsType: "classrooms", groupId: null },
      as(1),
    );
    expect(read.payload?.classroom).toMatchObject({
      title: "Physique Fixture",
      packs: [{ price: 3000, period: 1 }],
    });
  });

  it("updates the fields it is sent and removes the class with its timetable", async () => {
    const teacher = await someTeacher(1);
    const { reply } = await test.call(
      "/classroom/create-classroom",
      { classroomsData: [classroom(teacher)] },
      as(1),
    );
    const id = (Array.isArray(reply) ? reply[0] : reply)?.payload?._id ?? "";
    const changed = {
      ...classroom(teacher),
      title: "Physique Renommée",
      schedule: [
        {
          day: "2" as const,
          startTime: "10:00",
          endTime: "11:00",
          isOnline: true,
          link: "https://meet.example/x",
        },
      ],
      mode: "sessional" as const,
      packs: [{ price: 800, period: 4 }],
      price: 800,
    };
    const update = await test.call(
      "/classroom/update-classroom",
      { classroomId: id, classroomData: changed },
      as(1),
    );
    expect(update.reply).toMatchObject({ status: "success" });
    const { reply: read } = await test.call(
      "/classroom/get-classrooms",
      { classroomId: id, itemsType: "classrooms" },
      as(1),
    );
    expect(read.payload?.classroom).toMatchObject({
      title: "Physique Renommée",
      mode: "sessional",
      price: 800,
      packs: [{ price: 800, period: 4 }],
      schedule: [{ day: "2", startTime: "10:00", isOnline: true }],
    });

    const removed = await test.call("/classroom/delete-classroom", { classroomId: id }, as(1));
    expect(removed.reply).toMatchObject({ status: "success" });
    const { reply: gone } = await test.call(
      "/classroom/get-classrooms",
      { classroomId: id, itemsType: "classrooms" },
      as(1),
    );
    expect(gone.status).toBe("error");
    const { reply: calendar } = await test.call(
      "/attendance/get-events",
      { date: start, withRange: true, endDate: start + 7 * 86_400_000 },
      as(1),
    );
    expect(calendar.payload?.events.some((event) => event.classroom?._id === id)).toBe(false);
  });

  it("refuses another school's teacher or class, and sessions that end before they start", async () => {
    const stranger = await someTeacher(0);
    const own = (await listed(1)).payload?.classrooms?.[0]?._id ?? "";
    const foreignTeacher = await test.call(
      "/classroom/create-classroom",
      { classroomsData: [classroom(stranger)] },
      as(1),
    );
    expect(foreignTeacher.reply).toMatchObject({ status: "error" });
    for (const call of [
      test.call("/classroom/update-classroom", { classroomId: own, classroomData: classroom(null) }, as(0)),
      test.call("/classroom/delete-classroom", { classroomId: own }, as(0)),
    ]) {
      expect((await call).reply).toMatchObject({ status: "error" });
    }
    const backwards = classroom(null);
    backwards.schedule = [{ day: "0", startTime: "10:00", endTime: "09:30", isOnline: false, link: "" }];
    const { status } = await test.call("/classroom/create-classroom", { classroomsData: [backwards] }, as(1));
    expect(status).toBe(400);
    expect((await listed(1)).payload?.classrooms?.some((row) => row._id === own)).toBe(true);
  });
});

describe("writing a group of a grouped school", () => {
  it("makes each subject a classroom of the group, stores its fees, and deletes them together", async () => {
    const teacher = await someTeacher(0);
    const { reply } = await test.call(
      "/classroom/create-group",
      {
        groupsData: [
          {
            title: "Sciences Fixture",
            level: "lycee",
            major: "scientifique",
            academicYear: "3",
            semestersNumber: 3,
            mode: "elements",
            fee: [
              {
                title: "Inscription",
                price: 5000,
                type: "required",
                startDate: null,
                endDate: null,
                deadLine: 1,
              },
              { title: "Sortie", price: 900, type: "optional", startDate: 5, endDate: 9, deadLine: null },
            ],
            subjects: [
              { title: "Mathématiques", teacher, field: "mathematics", coefficient: 5 },
              { title: "Physique", teacher: null, field: "physics", coefficient: 4 },
            ],
            maxStudents: null,
            color: "#5652a2",
            description: "",
            frontPicture: null,
            backPicture: null,
            startDate: null,
            endDate: null,
          },
        ],
      },
      as(0),
    );
    const id = (Array.isArray(reply) ? reply[0] : reply)?.payload?._id ?? "";
    const { reply: read } = await test.call(
      "/classroom/get-classrooms",
      { groupId: id, itemsType: "groups" },
      as(0),
    );
    const group = read.payload?.group;
    expect(group?.classrooms?.map((subject) => [subject.title, subject.coefficient])).toEqual([
      ["Mathématiques", 5],
      ["Physique", 4],
    ]);
    // An optional fee carries no semester dates.
    expect(group?.fee?.find((fee) => fee.title === "Sortie")).toMatchObject({
      startDate: null,
      endDate: null,
    });
    const subjectId = group?.classrooms?.[0]?._id ?? "";
    const { reply: subject } = await test.call(
      "/classroom/get-classrooms",
      { classroomId: subjectId, itemsType: "classrooms" },
      as(0),
    );
    expect(subject.payload?.classroom).toMatchObject({ groupId: id, isGrouped: true });

    const row = (await listed(0, { keyword: "Sciences Fixture" })).payload?.groups?.[0];
    expect(row).toMatchObject({ _id: id, major: "scientifique" });
    expect(row?.classrooms).toHaveLength(2);

    expect((await test.call("/classroom/delete-group", { groupId: id }, as(0))).reply.status).toBe("success");
    const { reply: gone } = await test.call(
      "/classroom/get-classrooms",
      { classroomId: subjectId, itemsType: "classrooms" },
      as(0),
    );
    expect(gone.status).toBe("error");
  });
});

describe("the classes list", () => {
  it("narrows by level, year and specialization, and says per kind where the next page starts", async () => {
    const all = (await listed(0)).payload?.groups ?? [];
    const level = all.find((row) => row.level)?.level ?? "";
    const byLevel = (await listed(0, { filters: { level: [level] } })).payload?.groups ?? [];
    expect(byLevel.length).toBeGreaterThan(0);
    expect(byLevel.every((row) => row.level === level)).toBe(true);
    const none = await listed(0, { filters: { specialization: ["nothing-like-this"] } });
    expect(none.payload?.groups).toEqual([]);

    const teacher = await someTeacher(1);
    await test.call("/classroom/create-classroom", { classroomsData: [classroom(teacher)] }, as(1));
    const bySpecialization = await listed(1, {
      filters: { specialization: ["mathematiques"], academicYear: ["2"] },
    });
    expect(bySpecialization.payload?.classrooms?.length).toBeGreaterThan(0);
    expect(bySpecialization.payload?.isDone).toEqual({ classrooms: true });

    const first = await test.call(
      "/classroom/get-classrooms",
      { pagination: { cursor: null, numItems: 1 } },
      as(0),
    );
    expect(first.reply.payload?.cursor?.groups).toEqual(expect.any(String));
    expect(first.reply.payload?.isDone).toEqual({ groups: false });
  });
});
