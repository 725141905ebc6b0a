import { generatedEmailPlaceholder } from "@kelto/contract";
import { describe, expect, it } from "vitest";
import { generateSchoolPassword } from "./password";
import {
  defaultValues,
  missingFields,
  registrationBody,
  registrationProgress,
  registrationSchema,
} from "./registration-values";

const branch = {
  ...defaultValues("school"),
  name: "École Nouvelle",
  phoneNumber: "0555 12 34 56",
  password: "Ecole42!x9",
};

describe("a branch's registration", () => {
  it("sends one name, the school type and nulls for a person's fields, with the placeholder e-mail", () => {
    expect(registrationBody({ ...branch, schoolType: "private-university" }, "school")).toEqual({
      userData: expect.objectContaining({
        name: "École Nouvelle",
        last: null,
        userType: "school",
        schoolType: "private-university",
        DOB: null,
        gender: null,
        email: generatedEmailPlaceholder,
        verificationType: "email",
      }),
      generateNewIdentifier: true,
    });
  });

  it("asks for name, password, type and phone, never for a last name, gender or birth date", () => {
    const empty = { ...defaultValues("school"), schoolType: "" as const };
    expect(missingFields(empty, "school")).toEqual(["name", "password", "schoolType", "phoneNumber"]);
    expect(registrationSchema(undefined, "school").safeParse(branch).success).toBe(true);
    expect(registrationProgress({ ...branch, description: "Annexe" }, "school")).toMatchObject({
      basic: 100,
      personal: 50,
    });
  });

  it("makes a password from the school's first word, else twelve characters of every kind", () => {
    expect(generateSchoolPassword("école nouvelle", 9)).toMatch(/^École[2-9]{2,}[!@#$%&*_+\-=]$/);
    const random = generateSchoolPassword("  ", 9);
    expect(random).toHaveLength(12);
    for (const kind of [/[A-Z]/, /[a-z]/, /[2-9]/, /[!@#$%&*_+\-=]/]) expect(random).toMatch(kind);
  });
});
