import { describe, expect, it } from "vitest";
import {
  clampMark,
  flippedPresence,
  gradeToSend,
  markDataOf,
  markFormOf,
  markTypeOf,
  resultView,
  semesterCount,
  studentMarkBody,
  subjectColumns,
  typeColumns,
} from "./mark-rules";

describe("mark rules", () => {
  it.each([
    ["exam", "exam"],
    ["tw", "tw"],
    ["te", "test"],
    ["test", "test"],
    ["oral", "custom"],
    [null, "custom"],
  ] as const)("type %s reads as %s", (stored, type) => {
    expect(markTypeOf(stored)).toBe(type);
  });

  it.each([
    ["a classroom", undefined, undefined, 2],
    ["a group of three", { semestersNumber: 3 }, undefined, 3],
    ["a group counted by its semesters", { semesters: [{}, {}, {}, {}] }, undefined, 4],
    ["a reply naming another count", { semestersNumber: 3 }, 2, 2],
    ["a count of zero", { semestersNumber: 0 }, undefined, 2],
  ] as const)("%s has %i semesters", (_, unit, fromReply, count) => {
    expect(semesterCount(unit, fromReply)).toBe(count);
  });

  it.each([
    [10, "10.00", "pass"],
    [9.99, "9.99", "fail"],
    [15.5, "15.50", "pass"],
    ["N/A", "N/A", "none"],
    [null, "—", "none"],
    [undefined, "—", "none"],
  ] as const)("the result %s shows %s in the %s tone", (value, text, tone) => {
    expect(resultView(value)).toEqual({ text, tone });
  });

  it.each([
    ["25 on a scale of 20", "25", 12, 20, 20],
    ["a negative mark", "-3", 12, 20, 0],
    ["a mark within the scale", "13.5", 12, 20, 13.5],
    ["the mark already stored", "12", 12, 20, null],
    ["above the scale when the maximum is stored", "25", 20, 20, null],
    ["a first grade", "8", null, 10, 8],
    ["an emptied field", "", 12, 20, null],
    ["a text that is no number", "abc", 12, 20, null],
  ] as const)("leaving a grade field with %s sends %s", (_, typed, current, max, sent) => {
    expect(gradeToSend(typed, current, max)).toBe(sent);
  });

  it("clamps to the scale and flips presence", () => {
    expect(clampMark(21, 20)).toBe(20);
    expect(clampMark(-1, 20)).toBe(0);
    expect([true, false, null, undefined].map(flippedPresence)).toEqual([false, true, true, true]);
  });

  it("sends the row's session, else the mark's, else none", () => {
    const mark = { _id: "m1", event: "ev-mark" };
    const student = { _id: "s1" };
    const change = { value: null, isPresent: true };
    expect(
      studentMarkBody(mark, { student, attendance: { isPresent: false, event: { _id: "ev-row" } } }, change),
    ).toEqual({
      markId: "m1",
      markData: [{ markValue: null, userId: "s1", attendanceData: { isPresent: true } }],
      eventId: "ev-row",
    });
    expect(studentMarkBody(mark, { student }, change).eventId).toBe("ev-mark");
    expect(studentMarkBody({ _id: "m1" }, { student }, change).eventId).toBeNull();
  });

  it("takes a sheet's columns from its rows in order of first appearance", () => {
    const maths = { classroom: { title: "Maths" }, value: 12 };
    const physics = { classroom: { title: "Physique" }, value: 9 };
    expect(
      subjectColumns([{ classrooms: { c1: maths } }, { classrooms: { c2: physics, c1: maths } }]),
    ).toEqual([
      { id: "c1", title: "Maths" },
      { id: "c2", title: "Physique" },
    ]);
    expect(
      typeColumns(
        [{ grades: { te: { value: 1 } } }, { grades: { exam: { value: 2 }, te: { value: 3 } } }],
        (type) => type.toUpperCase(),
      ),
    ).toEqual([
      { id: "te", title: "TEST" },
      { id: "exam", title: "EXAM" },
    ]);
  });

  it("sends a mark without a date without its event, and numbers that are none as 0", () => {
    const form = {
      title: "  Devoir 1 ",
      type: "test",
      coefficient: "x",
      maxValue: "20",
      semester: 2,
      when: "",
    } as const;
    expect(markDataOf(form)).toEqual({
      title: "Devoir 1",
      type: "test",
      coefficient: 0,
      maxValue: 20,
      semester: 2,
    });
    const dated = markDataOf({ ...form, when: "2026-12-20T09:30" });
    expect(dated.event).toEqual({ date: new Date(2026, 11, 20, 9, 30).getTime() });
  });

  it("fills the edit form from a row, with defaults for what it lacks", () => {
    const date = new Date(2026, 11, 20, 9, 5).getTime();
    expect(markFormOf({ mark: { _id: "m1", title: null, type: "te" }, date }, 2)).toEqual({
      title: "",
      type: "test",
      coefficient: "1",
      maxValue: "20",
      semester: 2,
      when: "2026-12-20T09:05",
    });
    expect(markFormOf({ mark: { _id: "m1", type: "oral", semester: 1 } }, 2)).toMatchObject({
      type: "exam",
      semester: 1,
      when: "",
    });
  });
});
