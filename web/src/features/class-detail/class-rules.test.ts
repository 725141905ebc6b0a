import { describe, expect, it } from "vitest";
import { newSession } from "@/components/class-form";
import { canDeleteStudent, classStudentOf, remainingUnitOf } from "./class-student";
import { chosenTab, offeredTabs } from "./class-tabs";
import {
  canConfirm,
  epochOfDay,
  formOf,
  scheduleChanged,
  schoolYearDays,
  subjectDataOf,
} from "./subject-form";
import { detailEntries, periodUnitOf, weekDayOf } from "./unit-facts";

describe("the tabs of a unit", () => {
  it.each([
    [
      "a group",
      "group",
      { isGrouped: null },
      ["posts", "homeworks", "students", "marks", "attendance", "subjects", "general"],
    ],
    [
      "a flat classroom",
      "classroom",
      { isGrouped: false },
      ["posts", "homeworks", "students", "marks", "attendance", "general"],
    ],
    [
      "a subject of a group",
      "classroom",
      { isGrouped: true },
      ["posts", "homeworks", "marks", "attendance", "general"],
    ],
    [
      "a unit not read yet",
      "group",
      undefined,
      ["posts", "homeworks", "marks", "attendance", "subjects", "general"],
    ],
  ] as const)("%s", (_name, kind, unit, tabs) => {
    expect(offeredTabs(kind, unit)).toEqual(tabs);
  });

  it("falls back to posts for a tab the unit does not offer", () => {
    const subject = offeredTabs("classroom", { isGrouped: true });
    expect(chosenTab("students", subject)).toBe("posts");
    expect(chosenTab("subjects", subject)).toBe("posts");
    expect(chosenTab(null, subject)).toBe("posts");
    expect(chosenTab("marks", subject)).toBe("marks");
  });
});

describe("the general facts", () => {
  it("count a pack's period in the mode's unit", () => {
    expect([
      periodUnitOf("monthly"),
      periodUnitOf("hourly"),
      periodUnitOf("sessional"),
      periodUnitOf(null),
    ]).toEqual(["months", "hours", "sessions", "sessions"]);
  });

  it("read a day by its number from Saturday or its English name", () => {
    expect(["0", "6", "Sunday", "saturday", "Friday", "someday"].map(weekDayOf)).toEqual([
      "0",
      "6",
      "1",
      "0",
      "6",
      undefined,
    ]);
  });

  it("leave out empty details and join the location", () => {
    const unit = {
      _id: "c1",
      title: "Maths",
      teacher: { _id: "t1", name: "Karim", last: "Saadi" },
      level: "",
      field: "mathematics",
      majors: [],
      academicYear: "year3",
      maxStudents: 0,
      location: { commune: "Bab Ezzouar", wilaya: "Alger" },
    };
    const upper = (value: string) => value.toUpperCase();
    expect(
      detailEntries(unit, "classroom", {
        field: upper,
        level: upper,
        major: upper,
        year: (year) => `Y${year}`,
      }),
    ).toEqual([
      { key: "teacher", value: "Karim Saadi" },
      { key: "field", value: "MATHEMATICS" },
      { key: "academicYear", value: "Yyear3" },
      { key: "maxStudents", value: "0" },
      { key: "location", value: "Bab Ezzouar, Alger" },
    ]);
  });
});

describe("a student row of a unit", () => {
  const unit = { kind: "classroom" as const, _id: "c1", title: "Maths" };
  it.each([
    [
      "a student object",
      {
        _id: "e1",
        student: { _id: "s1", name: "Amina", last: "", phoneNumber: "" },
        last: "Benali",
        phone: "0550",
      },
      { _id: "s1", name: "Amina", last: "Benali", phoneNumber: "0550" },
    ],
    [
      "a student id",
      { _id: "e2", student: "s2", name: "Yacine", last: "Haddad" },
      { _id: "s2", name: "Yacine" },
    ],
    [
      "a student record",
      { _id: "s3", name: "Lina", last: "Kaci" },
      { _id: "s3", name: "Lina", last: "Kaci" },
    ],
  ])("reads %s, the student's fields first", (_name, row, expected) => {
    expect(classStudentOf(row, unit)).toMatchObject({
      ...expected,
      classrooms: [{ _id: "c1", title: "Maths" }],
    });
  });

  it("takes the status when the payment status is empty, and names the group it belongs to", () => {
    const student = classStudentOf(
      { _id: "e1", student: { _id: "s1" }, paymentStatus: "", status: "debt" },
      { kind: "group", _id: "g1", title: "1AS" },
    );
    expect(student.paymentStatus).toBe("debt");
    expect(student.group).toEqual({ _id: "g1", title: "1AS" });
    expect(student.classrooms).toBeUndefined();
  });

  it("may be deleted only after 15 days", () => {
    const now = Date.UTC(2026, 0, 31);
    const day = 24 * 60 * 60 * 1000;
    const created = (days: number) => classStudentOf({ _id: "s", _creationTime: now - days * day }, unit);
    expect(canDeleteStudent(created(10), now)).toBe(false);
    expect(canDeleteStudent(created(20), now)).toBe(true);
    // A missing time counts as the start of time.
    expect(canDeleteStudent(classStudentOf({ _id: "s" }, unit), now)).toBe(true);
  });

  it("counts what remains in days, hours or sessions, the unit's mode first", () => {
    expect(remainingUnitOf("monthly", undefined)).toBe("days");
    expect(remainingUnitOf(null, "hourly")).toBe("hours");
    expect(remainingUnitOf("sessional", "monthly")).toBe("sessions");
    expect(remainingUnitOf(undefined, undefined)).toBe("sessions");
  });
});

describe("the subject form", () => {
  const ready = {
    ...formOf(undefined, new Date(2025, 4, 10)),
    title: "Physique",
    field: "physics",
    coefficient: "2",
    teacherId: "t1",
  };

  it("confirms only a complete subject whose sessions end after they start", () => {
    expect(canConfirm(ready)).toBe(true);
    for (const broken of [
      { title: "  " },
      { field: "" },
      { coefficient: "" },
      { coefficient: "0" },
      { teacherId: "" },
      { schedule: [{ ...newSession(), startTime: "14:00", endTime: "14:00" }] },
      { schedule: [newSession(), { ...newSession(), startTime: "10:00", endTime: "09:30" }] },
    ]) {
      expect(canConfirm({ ...ready, ...broken })).toBe(false);
    }
    // An online session needs no link here.
    expect(canConfirm({ ...ready, schedule: [{ ...newSession(), isOnline: true }] })).toBe(true);
  });

  it("starts in the school year, which begins in August", () => {
    expect(schoolYearDays(new Date(2025, 4, 10))).toEqual({ startDate: "2024-09-01", endDate: "2025-06-30" });
    expect(schoolYearDays(new Date(2025, 7, 1))).toEqual({ startDate: "2025-09-01", endDate: "2026-06-30" });
    expect(ready.startDate).toBe("2024-09-01");
  });

  it("sends the days at UTC midnight and the coefficient as a number", () => {
    expect(subjectDataOf({ ...ready, title: " Physique ", endDate: "" })).toEqual({
      title: "Physique",
      field: "physics",
      coefficient: 2,
      teacher: "t1",
      schedule: [],
      startDate: Date.UTC(2024, 8, 1),
      endDate: null,
    });
    expect(epochOfDay("2025-13-01x")).toBeNull();
  });

  it("keeps a subject's stored days and says whether its timetable changed", () => {
    const stored = {
      _id: "c9",
      title: "Chimie",
      field: "chemistry",
      coefficient: 3,
      teacher: { _id: "t2", name: "Nadia", last: "Ferhat" },
      schedule: [{ link: null, endTime: "11:00", startTime: "10:00", day: "2", isOnline: false }],
      startDate: Date.UTC(2025, 9, 1),
      endDate: null,
    };
    const form = formOf(stored, new Date(2025, 4, 10));
    expect(form).toMatchObject({
      startDate: "2025-10-01",
      endDate: "2025-06-30",
      teacherName: "Nadia Ferhat",
    });
    expect(scheduleChanged(form, stored)).toBe(false);
    const moved = form.schedule.map((session) => ({ ...session, day: "3" }));
    expect(scheduleChanged({ ...form, schedule: moved }, stored)).toBe(true);
  });
});
