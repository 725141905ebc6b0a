import { generatedEmailPlaceholder } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import {
  birthDateProblem,
  defaultValues,
  identifierFields,
  missingFields,
  type RegistrationValues,
  registrationBody,
  registrationProgress,
  registrationSchema,
} from "./registration-values";

const filled = (overrides: Partial<RegistrationValues> = {}): RegistrationValues => ({
  ...defaultValues(),
  name: "Amina",
  last: "Belkacem",
  phoneNumber: "0555123456",
  password: "Amina.Belkacem42!",
  gender: "female",
  DOB: "2014-03-09",
  ...overrides,
});

const today = new Date(2026, 11, 29);
const failing = (values: RegistrationValues) => {
  const parsed = registrationSchema(() => today).safeParse(values);
  return parsed.success ? [] : parsed.error.issues.map((issue) => issue.path.join("."));
};

describe("the registration body", () => {
  it("with the switch on sends the placeholder, e-mail verification and the switch", () => {
    const body = registrationBody(filled({ email: "", verificationType: "" }), "student");
    expect(body.generateNewIdentifier).toBe(true);
    expect(body.userData).toMatchObject({
      email: generatedEmailPlaceholder,
      verificationType: "email",
      userType: "student",
      schoolType: null,
      DOB: new Date(2014, 2, 9).getTime(),
      gender: "female",
    });
  });

  it("with the switch off sends what was typed, and null for what is empty", () => {
    const values = filled({ ...identifierFields(false), generateNewIdentifier: false, gender: "", DOB: "" });
    expect(registrationBody(values, "student").userData).toMatchObject({
      email: null,
      verificationType: null,
      gender: null,
      DOB: null,
    });
  });
});

describe("the rules", () => {
  it.each([
    ["(055) 512-345", ["phoneNumber"]],
    ["(055) 512-3456", []],
  ])("phone %s", (phoneNumber, paths) => {
    expect(failing(filled({ phoneNumber }))).toEqual(paths);
  });

  it("takes an age from exactly two years, not a day less", () => {
    expect(failing(filled({ DOB: "2024-12-29" }))).toEqual([]);
    expect(failing(filled({ DOB: "2024-12-30" }))).toEqual(["DOB"]);
    expect(failing(filled({ DOB: "1915-12-28" }))).toEqual(["DOB"]);
    const today = new Date(2026, 11, 29);
    expect(
      ["2024-12-30", "1915-12-28", "", "2020-01-01"].map((text) => birthDateProblem(text, today)),
    ).toEqual(["ageTooLow", "ageTooHigh", "missing", null]);
  });

  it("checks the e-mail only while the switch is off", () => {
    expect(failing(filled({ email: "" }))).toEqual([]);
    const off = { generateNewIdentifier: false, verificationType: "email" as const };
    expect(failing(filled({ ...off, email: "amina@school" }))).toEqual(["email"]);
    expect(failing(filled({ ...off, email: "amina@school.dz" }))).toEqual([]);
  });

  it("wants nine password characters and at most 200 of description", () => {
    expect(failing(filled({ password: "Abcdef1!" }))).toEqual(["password"]);
    expect(failing(filled({ description: "x".repeat(201) }))).toEqual(["description"]);
  });

  it("lists the empty required fields in order, the e-mail only with the switch off", () => {
    expect(missingFields(defaultValues())).toEqual(["name", "last", "password", "gender"]);
    expect(
      missingFields({ ...defaultValues(), ...identifierFields(false), generateNewIdentifier: false }),
    ).toContain("email");
  });
});

describe("the progress", () => {
  it("counts four basic fields with the switch on, five with it off, and the picture once there is one", () => {
    const values = { ...defaultValues(), name: "Amina", password: "x", phoneNumber: "0555123456" };
    expect(registrationProgress(values)).toEqual({ basic: 75, personal: 0, picture: 0 });
    const off = { ...values, ...identifierFields(false), generateNewIdentifier: false };
    expect(registrationProgress(off).basic).toBe(60);
    expect(registrationProgress({ ...values, gender: "male", profilePicture: "https://x/p.png" })).toEqual({
      basic: 75,
      personal: 25,
      picture: 100,
    });
  });
});
