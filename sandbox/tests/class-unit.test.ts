import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
const tokens: string[] = [];
beforeAll(async () => {
  test = await startTestSandbox();
  // The private school (grouped) and the support school (flat).
  for (const index of [0, 1]) tokens[index] = await test.signIn(index);
});
afterAll(() => test.close());

async function firstUnitId(index: number): Promise<string> {
  const { reply } = await test.call(
    "/classroom/get-classrooms",
    { pagination: { cursor: null, numItems: 1 } },
    { token: tokens[index] as string },
  );
  const row = reply.payload?.groups?.[0] ?? reply.payload?.classrooms?.[0];
  expect(row).toBeDefined();
  return row?._id ?? "";
}

describe("reading one teaching unit", () => {
  it("gives a flat school's classroom with its teacher, timetable and offers", async () => {
    const id = await firstUnitId(1);
    const { reply } = await test.call(
      "/classroom/get-classrooms",
      { classroomId: id, itemsType: "classrooms", groupId: null },
      { token: tokens[1] as string },
    );
    expect(reply.status).toBe("success");
    const classroom = reply.payload?.classroom;
    expect(classroom?._id).toBe(id);
    expect(reply.payload?.group).toBeUndefined();
    expect(classroom?.isGrouped).toBe(false);
    expect(classroom?.teacher?.name).toBeTruthy();
    expect(classroom?.schedule?.length).toBeGreaterThan(0);
    for (const session of classroom?.schedule ?? []) expect(session.day).toMatch(/^[0-6]$/);
  });

  it("gives a grouped school's group with its subjects", async () => {
    const id = await firstUnitId(0);
    const { reply } = await test.call(
      "/classroom/get-classrooms",
      { groupId: id, itemsType: "groups", classroomId: null },
      { token: tokens[0] as string },
    );
    const group = reply.payload?.group;
    expect(group?._id).toBe(id);
    expect(group?.semestersNumber).toBeGreaterThan(0);
    expect(group?.classrooms?.length).toBeGreaterThan(0);
  });

  it("refuses an unknown id and another school's unit", async () => {
    const other = await firstUnitId(0);
    for (const body of [
      { classroomId: "nothing-here", itemsType: "classrooms" as const },
      { groupId: other, itemsType: "groups" as const },
    ]) {
      const { reply } = await test.call("/classroom/get-classrooms", body, { token: tokens[1] as string });
      expect(reply.status).toBe("error");
      expect(reply.payload).toBeUndefined();
    }
  });
});
