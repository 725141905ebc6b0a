import { describe, expect, it } from "vitest";
import verification from "../../../messages/en/account-verification.json";
import login from "../../../messages/en/Login.json";
import register from "../../../messages/en/Register.json";
import reset from "../../../messages/en/reset-password.json";
import {
  accountSearchSchema,
  accountStepSchema,
  emptyRegistration,
  isLoginIdentifier,
  loginSchema,
  newPasswordSchema,
  passwordStrength,
  type RegistrationValues,
  schoolStepSchema,
  verificationCodeSchema,
} from "./validation";

type Outcome = { success: boolean; error?: { issues: { message: string; path: PropertyKey[] }[] } };

/** The message a form shows under each field: the first issue of each path. */
function firstError(result: Outcome): string[] {
  const shown = new Map<string, string>();
  for (const issue of result.error?.issues ?? []) {
    const path = issue.path.join(".");
    if (!shown.has(path)) shown.set(path, `${path}: ${issue.message}`);
  }
  return [...shown.values()];
}

describe("login identifier", () => {
  it.each([
    ["0550123456", true],
    ["055012345", false],
    ["05501234567", true],
    ["@a", true],
    ["@", false],
    ["school@example.com", true],
    ["school@example", false],
    ["school @example.com", false],
    ["username", false],
  ])("%s is accepted: %s", (identifier, accepted) => {
    expect(isLoginIdentifier(identifier)).toBe(accepted);
  });

  it("reports the quoted texts", () => {
    const schema = loginSchema((key) => login.errors[key]);
    expect(firstError(schema.safeParse({ identifier: "", password: "", keepMeLoggedIn: false }))).toEqual([
      "identifier: Credentials are required",
      "password: Password is required",
    ]);
    expect(
      firstError(schema.safeParse({ identifier: "055012345", password: "short", keepMeLoggedIn: false })),
    ).toEqual([
      "identifier: Must be a valid email, phone number, or username",
      "password: Password must be at least 8 characters",
    ]);
  });
});

describe("registration", () => {
  const account = accountStepSchema((key) => register.errors[key]);
  const complete: RegistrationValues = {
    ...emptyRegistration,
    name: "École Les Oliviers",
    email: "oliviers@example.com",
    phoneNumber: "0550112233",
    location: {
      wilaya: "Béjaïa",
      commune: "Béjaïa",
      fullLocation: "Béjaïa, Béjaïa",
      coordinates: { lat: 1, lang: 2 },
    },
    schoolType: "support",
    password: "Oliviers2024",
    confirmPassword: "Oliviers2024",
  };

  it("accepts a complete school and names each missing piece with its text", () => {
    expect(account.safeParse(complete).success).toBe(true);
    expect(
      firstError(
        account.safeParse({
          ...complete,
          email: "a@.b",
          phoneNumber: "0850112233",
          location: { ...complete.location, fullLocation: "   " },
          schoolType: "",
          confirmPassword: "Oliviers2025",
        }),
      ),
    ).toEqual([
      "email: Please enter a valid email address",
      "phoneNumber: Please enter a valid phone number",
      "location: Location is required",
      "schoolType: School type is required",
      "confirmPassword: Passwords do not match",
    ]);
  });

  it("asks a person for the last name, gender and date of birth a school does not have", () => {
    expect(firstError(account.safeParse({ ...complete, userType: "teacher" }))).toEqual([
      "last: Last name is required",
      "gender: Gender is required",
      "dateOfBirth: Date of birth is required",
    ]);
  });

  it("wants every count of the school step above zero", () => {
    const step = schoolStepSchema((key) => register.errors[key]);
    expect(
      firstError(
        step.safeParse({
          representativeName: " ",
          role: "",
          approximateTeachers: "0",
          approximateStudents: "",
          numberOfBranches: "two",
        }),
      ),
    ).toEqual([
      "representativeName: Name is required",
      "role: Role is required",
      "approximateTeachers: Number of teachers is required",
      "approximateStudents: Number of students is required",
      "numberOfBranches: Number of branches is required",
    ]);
  });

  it.each([
    ["", 0],
    ["abcdefgh", 1],
    ["Abcdefgh", 2],
    ["Abcdefg1", 3],
    ["A1", 2],
  ])("the password %j meets %i rules", (password, level) => {
    expect(passwordStrength(password)).toBe(level);
  });
});

describe("verification code and password reset", () => {
  it.each([
    ["", "Verification code is required"],
    ["12345", "Verification code must be 6 digits"],
    ["12345a", "Please enter a valid 6-digit code"],
  ])("the code %j is refused with %j", (code, message) => {
    const schema = verificationCodeSchema((key) => verification.errors[key]);
    expect(firstError(schema.safeParse({ code }))[0]).toBe(`code: ${message}`);
    expect(schema.safeParse({ code: "123456" }).success).toBe(true);
  });

  it("checks the search address and the new password with their own texts", () => {
    const say = (key: keyof typeof reset.errors) => reset.errors[key];
    expect(firstError(accountSearchSchema(say).safeParse({ email: "nobody" }))).toEqual([
      "email: Invalid email address",
    ]);
    expect(
      firstError(newPasswordSchema(say).safeParse({ newPassword: "12345", confirmPassword: "" })),
    ).toEqual([
      "newPassword: Password must be at least 6 characters",
      "confirmPassword: Please confirm your password",
    ]);
    expect(
      firstError(newPasswordSchema(say).safeParse({ newPassword: "123456", confirmPassword: "123457" })),
    ).toEqual(["confirmPassword: Passwords do not match"]);
  });
});
