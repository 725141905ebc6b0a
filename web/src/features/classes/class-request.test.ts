import { describe, expect, it } from "vitest";
import { type SchoolType, schoolConfigs } from "@/lib/school-config";
import { classroomDefaults, groupDefaults, schoolYearOf } from "./class-form";
import { classroomFormOf, dayOf, groupFormOf } from "./class-form-read";
import { createClassroomBody, createGroupBody, updateClassroomBody, updateGroupBody } from "./class-request";

const packs = [
  { price: "2500", period: "1" },
  { price: "9000", period: "0" },
];
const fees = [
  {
    title: "Inscription",
    price: "4000",
    type: "required" as const,
    deadline: "2026-10-01",
    startDate: "",
    endDate: "",
  },
];
const modes = { mode: "sessional", price: 2500, packs: [{ price: 2500, period: 1 }] };
const elements = {
  mode: "elements",
  fee: [
    {
      title: "Inscription",
      price: 4000,
      type: "required",
      deadLine: Date.UTC(2026, 9, 1),
      startDate: null,
      endDate: null,
    },
  ],
};

// Per school type: its structure and the pricing fields its unit is sent with.
const table: [SchoolType, "classroom" | "group", Record<string, unknown>][] = [
  ["support", "classroom", modes],
  ["language", "classroom", { ...elements, packs: [] }],
  ["formation", "group", elements],
  ["private", "group", elements],
  ["preschool", "group", { ...modes, fee: [] }],
  ["public", "group", { fee: [] }],
  ["university", "group", { fee: [] }],
  ["private-university", "group", elements],
];

function sent(type: SchoolType, kind: "classroom" | "group") {
  const config = schoolConfigs[type];
  if (kind === "classroom") {
    const form = { ...classroomDefaults(undefined), mode: "sessional", packs, fees, title: "Maths" };
    return createClassroomBody(form, config).classroomsData[0] as Record<string, unknown>;
  }
  const form = { ...groupDefaults(), mode: "sessional", packs, fees, title: "1AS" };
  return createGroupBody(form, config).groupsData[0] as Record<string, unknown>;
}

const pricingKeys = ["mode", "packs", "price", "fee"];

describe("the unit's pricing as each school type sends it", () => {
  it.each(table)("%s sends a %s priced as its type says", (type, kind, pricing) => {
    expect(schoolConfigs[type].structure).toBe(kind === "classroom" ? "flat" : "grouped");
    const body = sent(type, kind);
    expect(
      Object.fromEntries(pricingKeys.filter((key) => key in body).map((key) => [key, body[key]])),
    ).toEqual(pricing);
  });

  it("sends a classroom of a school without student payments as monthly with nothing to pay", () => {
    const form = { ...classroomDefaults(undefined), packs, fees };
    expect(createClassroomBody(form, schoolConfigs.public).classroomsData[0]).toMatchObject({
      mode: "monthly",
      packs: [],
      fee: [],
    });
  });
});

describe("the rest of a create or update body", () => {
  it("sends empty numbers, dates and pictures as null, and 0 students as no maximum", () => {
    const form = {
      ...classroomDefaults(undefined),
      teacherId: "",
      maxStudents: "0",
      startDate: "2026-09-01",
      frontPicture: "",
      backPicture: "https://storage/back.png",
    };
    const created = createClassroomBody(form, schoolConfigs.support).classroomsData[0];
    expect(created).toMatchObject({
      teacher: null,
      maxStudents: null,
      startDate: Date.UTC(2026, 8, 1),
      endDate: null,
      frontPicture: null,
      backPicture: null,
    });
    // An update sends the pictures as the form holds them.
    expect(updateClassroomBody("c1", form, schoolConfigs.support).classroomData).toMatchObject({
      frontPicture: "",
      backPicture: "https://storage/back.png",
    });
  });

  it("sends a group's subjects with numeric coefficients on create, and never on update", () => {
    const form = {
      ...groupDefaults(),
      subjects: [
        { title: "Maths", field: "mathematics", teacherId: "t1", teacherName: "", coefficient: "4" },
      ],
    };
    expect(createGroupBody(form, schoolConfigs.private).groupsData[0]?.subjects).toEqual([
      { title: "Maths", teacher: "t1", field: "mathematics", coefficient: 4 },
    ]);
    expect(updateGroupBody("g1", form, schoolConfigs.private).groupData).not.toHaveProperty("subjects");
    expect(updateGroupBody("g1", form, schoolConfigs.private).groupData.semestersNumber).toBe(3);
  });
});

describe("a stored unit in the form", () => {
  const may2025 = new Date(2025, 4, 10);

  it("dates the school year from August", () => {
    expect(schoolYearOf(may2025)).toEqual({ startDate: "2024-09-01", endDate: "2025-06-30" });
    expect(schoolYearOf(new Date(2025, 7, 1))).toEqual({ startDate: "2025-09-01", endDate: "2026-06-30" });
  });

  it.each([
    [Date.UTC(2025, 0, 31, 23), "2025-01-31"],
    [String(Date.UTC(2025, 1, 2)), "2025-02-02"],
    ["2025-03-04T10:00:00Z", "2025-03-04"],
    ["not a date", ""],
    [null, ""],
  ])("reads the stored date %j as %j", (value, day) => {
    expect(dayOf(value)).toBe(day);
  });

  it("fills a classroom with its teacher, an empty start date and a first pack", () => {
    const form = classroomFormOf(
      {
        _id: "c1",
        title: "Maths 2AS",
        teacher: { _id: "t1", name: "Karim", last: "Benali" },
        packs: [],
        fee: [{ title: "Livre", type: "excluded", price: 300, deadLine: null }],
        endDate: Date.UTC(2025, 5, 1),
      },
      may2025,
    );
    expect(form).toMatchObject({
      title: "Maths 2AS",
      teacherId: "t1",
      teacherName: "Karim Benali",
      mode: "monthly",
      packs: [{ price: "0", period: "1" }],
      color: "#5652a2",
      startDate: "2024-09-01",
      endDate: "2025-06-01",
    });
    expect(form.fees[0]).toMatchObject({ type: "required", price: "300", deadline: "" });
  });

  it("fills a group with its subjects, its first major and a pack of its stored price", () => {
    const form = groupFormOf(
      {
        _id: "g1",
        title: "3AS",
        major: ["scientifique", "mathematiques"] as unknown as string,
        mode: "elements",
        price: 1200,
        packs: [],
        classrooms: [{ _id: "s1", title: "Physique", field: "physics", coefficient: null, teacher: null }],
      },
      may2025,
    );
    expect(form).toMatchObject({
      major: "scientifique",
      mode: "monthly",
      packs: [{ price: "1200", period: "1" }],
      semestersNumber: "3",
      subjects: [{ title: "Physique", field: "physics", coefficient: "1", teacherId: "" }],
    });
  });
});
