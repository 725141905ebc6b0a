import type { BodyOf } from "@kelto/contract";
import type { RegistrationValues } from "./validation";

/** Midnight of a "yyyy-mm-dd" date in local time, as epoch milliseconds; null for anything else. */
export function localDateMilliseconds(text: string): number | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (match === null) return null;
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  return Number.isNaN(date.getTime()) ? null : date.getTime();
}

function count(text: string): number {
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) && value > 0 ? value : 0;
}

/**
 * What "/auth/register" is sent: the form without the confirmation, shaped by the chosen user type.
 * Null while a choice the chosen type needs (school type, gender) is still empty.
 */
export function registrationBody(values: RegistrationValues): BodyOf<"/auth/register"> | null {
  const common = {
    email: values.email.trim(),
    name: values.name.trim(),
    password: values.password,
    phoneNumber: values.phoneNumber.trim(),
    location: values.location,
    verificationType: values.method === "email" ? ("email" as const) : ("phone" as const),
  };
  const school = values.userType === "school";
  const schoolForm: BodyOf<"/auth/register">["schoolForm"] = school
    ? {
        representativeName: values.representativeName.trim(),
        role: values.role,
        approximateTeachers: count(values.approximateTeachers),
        approximateStudents: count(values.approximateStudents),
        numberOfBranches: count(values.numberOfBranches),
      }
    : {
        representativeName: "",
        role: "",
        approximateTeachers: 0,
        approximateStudents: 0,
        numberOfBranches: 0,
      };
  if (values.userType === "school") {
    if (values.schoolType === "") return null;
    return {
      userData: {
        ...common,
        userType: "school",
        schoolType: values.schoolType,
        last: null,
        DOB: null,
        gender: null,
      },
      schoolForm,
    };
  }
  if (values.gender === "") return null;
  return {
    userData: {
      ...common,
      userType: values.userType,
      schoolType: null,
      last: values.last.trim(),
      DOB: localDateMilliseconds(values.dateOfBirth),
      gender: values.gender,
    },
    schoolForm,
  };
}
