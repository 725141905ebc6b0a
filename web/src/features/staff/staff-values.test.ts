import { describe, expect, it } from "vitest";
import { defaultStaffValues, missingStaffFields, salaryOf, staffBody, staffSchema } from "./staff-values";

const named = { ...defaultStaffValues(), name: " Nadia ", last: "Ferhat", profilePicture: "" };

describe("the staff creation request", () => {
  it("sends only names and role when nothing else is filled", () => {
    expect(staffBody(named)).toEqual({ staffData: { name: "Nadia", last: "Ferhat", role: "other" } });
  });

  it("sends every filled field, the salary as a number", () => {
    const body = staffBody({
      ...named,
      role: "it_support",
      email: "n.ferhat@ecole.dz",
      phone: "0555 00 11 22",
      refDate: "2026-09-01",
      salary: "45000",
      address: "Hydra, Alger",
    });
    expect(body.staffData).toEqual({
      name: "Nadia",
      last: "Ferhat",
      role: "it_support",
      email: "n.ferhat@ecole.dz",
      phone: "0555 00 11 22",
      refDate: "2026-09-01",
      salary: 45000,
      address: "Hydra, Alger",
    });
  });
});

describe("the staff form's rules", () => {
  it.each([
    ["a blank salary", "", null],
    ["a number", "30000.5", 30000.5],
    ["a word", "beaucoup", null],
    ["a negative amount", "-5", null],
  ])("reads %s as a salary", (_case, text, salary) => {
    expect(salaryOf(text)).toBe(salary);
  });

  it("lists missing names and role, and refuses an e-mail without a dotted domain", () => {
    expect(missingStaffFields({ ...defaultStaffValues(), role: "" })).toEqual(["name", "last", "role"]);
    const issues = (email: string) =>
      staffSchema.safeParse({ ...named, email }).error?.issues.map((issue) => issue.path.join(".")) ?? [];
    expect(issues("nadia@ecole")).toEqual(["email"]);
    expect(issues("nadia@ecole.dz")).toEqual([]);
    expect(issues("")).toEqual([]);
  });
});
