import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { demoClassroomCode } from "../src/seed/schools";
import { startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
beforeAll(async () => {
  test = await startTestSandbox();
});
afterAll(() => test.close());

async function loaded(token: string) {
  const { reply } = await test.call("/classroom/get-settings", {}, { token });
  const settings = reply.payload?.settings;
  if (settings?._id === undefined) throw new Error("no settings record");
  return { ...settings, _id: settings._id };
}

describe("school settings", () => {
  it("answers the defaults with the PIN, and keeps what a save sends, other names included", async () => {
    const token = await test.signIn(0);
    const before = await loaded(token);
    expect(before).toMatchObject({
      allowTeacherToPost: true,
      payForOnlyPresence: false,
      refDate: "1",
      classroomCode: demoClassroomCode,
    });
    const { classroomCode: _left, ...edited } = before;
    const saved = await test.call(
      "/classroom/update-settings",
      {
        settingsData: {
          ...edited,
          payForOnlyPresence: "justified",
          refDate: "15",
          allowTeacherToPost: false,
        },
      },
      { token },
    );
    expect(saved.reply).toMatchObject({ status: "success", message: "Settings updated!" });
    expect(await loaded(token)).toMatchObject({
      payForOnlyPresence: "justified",
      refDate: "15",
      allowTeacherToPost: false,
      classroomCode: demoClassroomCode,
    });

    await test.call(
      "/classroom/update-settings",
      { settingsData: { _id: before._id, classroomCode: "4321" } },
      { token },
    );
    expect(await loaded(token)).toMatchObject({ classroomCode: "4321", refDate: "15" });
  });

  it.each([
    ["another school's record", { _id: "not-this-school" }, 200, "These settings belong to another school."],
    [
      "a reference day past 28",
      { refDate: "31" },
      200,
      "The reference day must be a number between 1 and 28.",
    ],
    ["a PIN that is not four digits", { classroomCode: "12a4" }, 400, undefined],
  ])("refuses %s", async (_case, change, status, message) => {
    const token = await test.signIn(1);
    const before = await loaded(token);
    const answer = await test.call(
      "/classroom/update-settings",
      { settingsData: { ...before, ...change } },
      { token },
    );
    expect(answer.status).toBe(status);
    if (message !== undefined) expect(answer.reply).toEqual({ status: "error", message });
    expect(await loaded(token)).toEqual(before);
  });
});
