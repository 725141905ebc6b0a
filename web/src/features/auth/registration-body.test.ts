import { describe, expect, it } from "vitest";
import { localDateMilliseconds, registrationBody } from "./registration-body";
import { emptyRegistration, type RegistrationValues } from "./validation";
import { verificationPath } from "./verification-link";

const place = {
  wilaya: "Béjaïa",
  commune: "Amizour",
  fullLocation: "Amizour, Béjaïa",
  coordinates: { lat: 36.6, lang: 4.9 },
};
const school: RegistrationValues = {
  ...emptyRegistration,
  method: "sms",
  name: " École Les Oliviers ",
  last: "left over from another tab",
  email: "oliviers@example.com",
  phoneNumber: "0550112233",
  gender: "female",
  dateOfBirth: "2001-04-09",
  location: place,
  schoolType: "formation",
  password: "Oliviers2024",
  confirmPassword: "Oliviers2024",
  representativeName: "Karima Aït Ali",
  role: "owner",
  approximateTeachers: "6",
  approximateStudents: "90",
  numberOfBranches: "1",
};

describe("registration", () => {
  it("sends a school by SMS as a phone verification and leads to the SMS code", () => {
    expect(registrationBody(school)).toEqual({
      userData: {
        email: "oliviers@example.com",
        name: "École Les Oliviers",
        password: "Oliviers2024",
        phoneNumber: "0550112233",
        location: place,
        verificationType: "phone",
        userType: "school",
        schoolType: "formation",
        last: null,
        DOB: null,
        gender: null,
      },
      schoolForm: {
        representativeName: "Karima Aït Ali",
        role: "owner",
        approximateTeachers: 6,
        approximateStudents: 90,
        numberOfBranches: 1,
      },
    });
    const reply = {
      _id: "s1",
      id: "s1",
      email: "oliviers@example.com",
      phone: "0550112233",
      verificationType: "phone",
    };
    const target = new URL(verificationPath("fr", reply, "sms"), "kelto://localhost");
    expect(target.pathname).toBe("/fr/account-verification/");
    expect(Object.fromEntries(target.searchParams)).toEqual({
      email: "oliviers@example.com",
      phone: "0550112233",
      type: "phone",
      userId: "s1",
      validationMethod: "sms",
    });
  });

  it("sends a person with the date of birth at local midnight and the school step's defaults", () => {
    const body = registrationBody({ ...school, userType: "teacher", method: "email", last: " Haddad " });
    expect(body?.userData).toMatchObject({
      userType: "teacher",
      verificationType: "email",
      schoolType: null,
      last: "Haddad",
      gender: "female",
      DOB: new Date(2001, 3, 9).getTime(),
    });
    expect(body?.schoolForm).toEqual({
      representativeName: "",
      role: "",
      approximateTeachers: 0,
      approximateStudents: 0,
      numberOfBranches: 0,
    });
    expect(registrationBody({ ...school, schoolType: "" })).toBeNull();
    expect(localDateMilliseconds("09/04/2001")).toBeNull();
  });
});
