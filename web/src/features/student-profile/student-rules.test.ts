import type { SemesterMarks, StudentAbsence } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { absenceBadgeOf } from "./absence-badge";
import { distinctJoined, gpaOf, outOfTwenty } from "./academic-facts";
import { isOutgoingForStudent } from "./receipt-direction";
import { semesterName } from "./semester-name";
import { classStatus, fullTranscriptStatus, semesterStatus } from "./transcript-status";

describe("academic facts", () => {
  it("averages only the totals that are numbers", () => {
    const classes = [12, "N/A", 15.5, null].map((total, index) => ({
      _id: `c${index}`,
      title: "Maths",
      total: total as number | "N/A" | null,
    }));
    expect(outOfTwenty(gpaOf(classes), "N/A")).toBe("13.75 / 20");
    expect(gpaOf(classes.slice(1, 2))).toBe("N/A");
  });

  it("joins distinct levels once each, dropping empty ones", () => {
    expect(distinctJoined(["3AM", "", "3AM", " 4AM ", null])).toBe("3AM · 4AM");
    expect(distinctJoined([undefined, " "])).toBe("—");
  });
});

describe("absence badge", () => {
  it.each<[string, Partial<StudentAbsence>, string]>([
    ["an accepted decision", { absenceDecision: "accepted", absenceReason: "Malade" }, "accepted"],
    ["a refused decision", { absenceDecision: "refused" }, "refused"],
    ["no decision but a reason", { absenceReason: "Rendez-vous médical" }, "noDecision"],
    ["no decision but a note", { note: "Appel des parents" }, "noDecision"],
    ["the no-decision word", { absenceDecision: "no-decision" }, "noDecision"],
    ["neither", { absenceReason: "  ", note: null }, "unjustified"],
  ])("%s", (_case, absence, badge) => {
    expect(absenceBadgeOf({ _id: "a", ...absence })).toBe(badge);
  });
});

describe("receipt direction", () => {
  it.each([
    ["paid by the student", { sender: "s1", receiver: null, type: "vendor" }, true],
    ["an exchange the student did not receive", { sender: null, receiver: "school", type: "broker" }, true],
    ["paid to the student, as a record", { sender: "s1", receiver: { _id: "s1" }, type: "broker" }, false],
    ["a refund to the student", { sender: null, receiver: "s1", type: "payout" }, false],
    ["someone else's payment", { sender: "p9", receiver: null, type: "payout" }, false],
  ])("%s", (_case, fields, outgoing) => {
    expect(isOutgoingForStudent({ _id: "r", value: 100, ...fields }, "s1")).toBe(outgoing);
  });
});

describe("semester names", () => {
  const words = { semester: "Semester", trimester: "Trimester" };
  it.each([
    [1, 2, "en", "1st Semester"],
    [2, 2, "en", "2nd Semester"],
    [3, 3, "en", "3rd Trimester"],
    [4, 4, "en", "4th Trimester"],
    [1, 2, "fr", "1er Semester"],
    [2, 2, "fr", "2e Semester"],
    [2, 3, "ar", "Trimester 2"],
  ] as const)("period %i of %i in %s", (number, count, locale, name) => {
    expect(semesterName(number, count, locale, words)).toBe(name);
  });
});

describe("transcript status", () => {
  const subject = (grades: (number | "N/A" | null)[], exempted = false) => ({
    classroom: { title: "Physique" },
    grades: Object.fromEntries(grades.map((value, index) => [`exam${index}`, { value }])),
    exempted,
  });
  const semester = (classrooms: ReturnType<typeof subject>[]): SemesterMarks => ({ semester: 1, classrooms });

  it("reads a semester from its classes", () => {
    expect(semesterStatus(undefined, false)).toBe("loading");
    expect(semesterStatus(semester([]), true)).toBe("empty");
    expect(semesterStatus(semester([subject([12]), subject([], true)]), true)).toBe("full");
    expect(semesterStatus(semester([subject([null, 9]), subject(["N/A"])]), true)).toBe("partial");
    expect(semesterStatus(semester([subject(["N/A", null])]), true)).toBe("empty");
  });

  it("reads the full transcript from its semesters", () => {
    expect(fullTranscriptStatus(["full", "full", "full"])).toBe("full");
    expect(fullTranscriptStatus(["empty", "loading"])).toBe("empty");
    expect(fullTranscriptStatus(["full", "empty"])).toBe("partial");
  });

  it("reads a flat school's class from its grades", () => {
    const marks = (values: (number | null)[]) => ({
      classroom: { _id: "c", title: "Anglais" },
      grades: Object.fromEntries(values.map((value, index) => [`t${index}`, { value, coefficient: 1 }])),
    });
    expect(classStatus(undefined)).toBe("empty");
    expect(classStatus(marks([14, 11]))).toBe("full");
    expect(classStatus(marks([14, null]))).toBe("partial");
  });
});
