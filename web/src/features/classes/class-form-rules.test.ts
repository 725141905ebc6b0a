import { describe, expect, it } from "vitest";
import { newSession } from "@/components/class-form";
import { schoolConfigs } from "@/lib/school-config";
import { classroomTitle, groupTitle } from "./auto-title";
import { type ClassroomForm, classroomDefaults, groupDefaults, newFee } from "./class-form";
import { classroomInfoValid, groupInfoValid, pricingValid } from "./class-form-rules";

const complete: ClassroomForm = {
  ...classroomDefaults(undefined),
  title: "Maths",
  field: "mathematics",
  level: "lycee",
  academicYear: "2",
  majors: ["mathematiques"],
  teacherId: "t1",
  schedule: [newSession()],
};

describe("leaving the first step", () => {
  it.each([
    ["a complete classroom", {}, true],
    ["no teacher", { teacherId: "" }, false],
    ["no session", { schedule: [] }, false],
    [
      "a session from 10:00 to 09:30",
      { schedule: [{ ...newSession(), startTime: "10:00", endTime: "09:30" }] },
      false,
    ],
    [
      "an online session without a link",
      { schedule: [{ ...newSession(), isOnline: true, link: " " }] },
      false,
    ],
    ["no major", { majors: [] }, false],
  ])("with %s: %s", (_case, change, valid) => {
    expect(classroomInfoValid({ ...complete, ...change }, "create", schoolConfigs.support)).toBe(valid);
  });

  it("asks a language school for no level, year or majors", () => {
    const form = { ...complete, level: "", academicYear: "", majors: [] };
    expect(classroomInfoValid(form, "create", schoolConfigs.language)).toBe(true);
    expect(classroomInfoValid(form, "create", schoolConfigs.support)).toBe(false);
  });

  it("asks an edited classroom only for its teacher, timetable and title", () => {
    const form = { ...complete, field: "", level: "", majors: [] };
    expect(classroomInfoValid(form, "edit", schoolConfigs.support)).toBe(true);
    expect(classroomInfoValid({ ...form, schedule: [] }, "edit", schoolConfigs.support)).toBe(false);
  });

  it("wants every subject of a new group taught and weighted", () => {
    const subject = {
      title: "Maths",
      field: "mathematics",
      teacherId: "t1",
      teacherName: "",
      coefficient: "2",
    };
    const group = {
      ...groupDefaults(),
      title: "1AS",
      level: "lycee",
      major: "scientifiques",
      academicYear: "1",
    };
    expect(groupInfoValid({ ...group, subjects: [subject] }, "create", schoolConfigs.private)).toBe(true);
    expect(groupInfoValid({ ...group, subjects: [] }, "create", schoolConfigs.private)).toBe(false);
    expect(
      groupInfoValid(
        { ...group, subjects: [{ ...subject, teacherId: "" }] },
        "create",
        schoolConfigs.private,
      ),
    ).toBe(false);
    expect(
      groupInfoValid(
        { ...group, subjects: [{ ...subject, coefficient: "0" }] },
        "create",
        schoolConfigs.private,
      ),
    ).toBe(false);
    expect(groupInfoValid({ ...group, subjects: [] }, "edit", schoolConfigs.private)).toBe(true);
  });
});

describe("leaving the pricing step", () => {
  const fee = { ...newFee(), title: "Inscription", price: "4000", deadline: "2026-10-01" };
  it.each([
    ["a required fee with its deadline", [fee], true],
    ["no fee", [], false],
    ["a required fee without a deadline", [{ ...fee, deadline: "" }], false],
    ["an optional fee without a deadline", [{ ...fee, type: "optional" as const, deadline: "" }], true],
    ["semester dates backwards", [{ ...fee, startDate: "2026-12-01", endDate: "2026-09-01" }], false],
    ["a fee of 0", [{ ...fee, price: "0" }], false],
  ])("with %s: %s", (_case, fees, valid) => {
    expect(pricingValid({ packs: [], fees }, schoolConfigs.language)).toBe(valid);
  });

  it("wants every pack priced for a school that charges by mode, and nothing from one that does not charge", () => {
    expect(pricingValid({ packs: [{ price: "100", period: "1" }], fees: [] }, schoolConfigs.support)).toBe(
      true,
    );
    expect(pricingValid({ packs: [{ price: "100", period: "0" }], fees: [] }, schoolConfigs.support)).toBe(
      false,
    );
    expect(pricingValid({ packs: [], fees: [] }, schoolConfigs.public)).toBe(true);
  });
});

describe("the automatic title", () => {
  const texts = (key: string) => `<${key}>`;
  it("joins the field, level and year of a classroom, leaving out what is empty", () => {
    expect(classroomTitle({ field: "physics", level: "lycee", academicYear: "2" }, texts)).toBe(
      "<physics> - <lycee> - <year2>",
    );
    expect(classroomTitle({ field: "english", level: "", academicYear: "" }, texts)).toBe("<english>");
    expect(classroomTitle({ field: "", level: "cem", academicYear: "other" }, texts)).toBe(
      "<cem> - <otherLevel>",
    );
  });
  it("joins the major, level and year of a group", () => {
    expect(groupTitle({ major: "scientifique", level: "lycee", academicYear: "general" }, texts)).toBe(
      "<scientifique> - <lycee> - <general>",
    );
  });
});
