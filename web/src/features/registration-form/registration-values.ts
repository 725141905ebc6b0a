import {
  type ClassroomRegistrationBody,
  generatedEmailPlaceholder,
  type Location,
  type registeredUserType,
  type SchoolType,
} from "@kelto/contract";
import { z } from "zod";
import { AppConfig } from "@/lib/app-config";

/** A person of the school, or "school" for a branch: a school account of its own. */
export type RegisteredUserType = z.infer<typeof registeredUserType> | "school";

/** A person has two names, a gender and a birth date; a branch has one name and a school type. */
export type RegistrationKind = "person" | "school";

export const kindOf = (userType: RegisteredUserType): RegistrationKind =>
  userType === "school" ? "school" : "person";

/** The form's own minimum; the entry box itself declares 8. */
export const passwordMinimum = 9;
export const descriptionLimit = 200;

export const emptyLocation: Location = {
  wilaya: "",
  commune: "",
  fullLocation: "",
  coordinates: { lat: 0, lang: 0 },
};

export const defaultPicture = `${AppConfig.bucketUrl}defaultUser.jpeg`;

export type RegistrationValues = {
  name: string;
  last: string;
  phoneNumber: string;
  email: string;
  password: string;
  verificationType: "email" | "phone" | "";
  location: Location;
  /** The date input's text, "YYYY-MM-DD", or empty. */
  DOB: string;
  gender: "male" | "female" | "";
  /** Branches only. */
  schoolType: SchoolType | "";
  description: string;
  profilePicture: string;
  /** The identifier switch: on, the platform makes up the e-mail address. */
  generateNewIdentifier: boolean;
};

export function defaultValues(kind: RegistrationKind = "person"): RegistrationValues {
  return {
    name: "",
    last: "",
    phoneNumber: "",
    email: generatedEmailPlaceholder,
    password: "",
    verificationType: "email",
    location: emptyLocation,
    DOB: "",
    gender: "",
    schoolType: kind === "school" ? "private" : "",
    description: "",
    profilePicture: defaultPicture,
    generateNewIdentifier: true,
  };
}

/** What the switch sets: on, the placeholder address verified by e-mail; off, both emptied. */
export function identifierFields(on: boolean): Pick<RegistrationValues, "email" | "verificationType"> {
  return on
    ? { email: generatedEmailPlaceholder, verificationType: "email" }
    : { email: "", verificationType: "" };
}

const emailShape = /^[^\s@]+@[^\s@][^\s.@]*\.[^\s@]+$/;

/** The date of a "YYYY-MM-DD" text at local midnight, or null. */
export function dateOf(text: string): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (match === null) return null;
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  return Number.isNaN(date.getTime()) ? null : date;
}

/** Whole years, one less while this year's birthday is still to come. */
export function ageInYears(birth: Date, today: Date): number {
  const years = today.getFullYear() - birth.getFullYear();
  const birthdayPassed =
    today.getMonth() > birth.getMonth() ||
    (today.getMonth() === birth.getMonth() && today.getDate() >= birth.getDate());
  return birthdayPassed ? years : years - 1;
}

const personFields = ["name", "last", "password", "phoneNumber", "gender", "email"] as const;
const schoolFields = ["name", "password", "phoneNumber", "schoolType", "email"] as const;

/** The fields of the first step, which every register button checks. */
export function basicFields(kind: RegistrationKind): readonly (keyof RegistrationValues)[] {
  return kind === "school" ? schoolFields : personFields;
}

/** A birth date's problem, named by the form's text that says it; null when there is none. */
export function birthDateProblem(text: string, today: Date): "missing" | "ageTooLow" | "ageTooHigh" | null {
  const birth = dateOf(text);
  if (birth === null) return "missing";
  const age = ageInYears(birth, today);
  if (age < 2) return "ageTooLow";
  if (age > 110) return "ageTooHigh";
  return null;
}

/**
 * The rules of every field. Invalid fields are outlined; only the birth date's message is shown
 * (its issue's message is the form's text key), since an outline cannot say which bound it missed.
 */
export function registrationSchema(today: () => Date = () => new Date(), kind: RegistrationKind = "person") {
  const person = kind === "person";
  return z
    .object({
      name: z.string().trim().min(1),
      last: person ? z.string().trim().min(1) : z.string(),
      phoneNumber: z.string().refine((phone) => phone.replace(/\D/g, "").length >= 10),
      email: z.string(),
      password: z.string().min(passwordMinimum),
      verificationType: z.enum(["email", "phone", ""]),
      location: z.custom<Location>(),
      DOB: person
        ? z.string().superRefine((text, context) => {
            const problem = birthDateProblem(text, today());
            if (problem !== null) context.addIssue({ code: "custom", message: problem });
          })
        : z.string(),
      gender: z.enum(["male", "female", ""]).refine((gender) => !person || gender !== ""),
      schoolType: z
        .custom<SchoolType | "">((type) => typeof type === "string")
        .refine((type) => person || type !== ""),
      description: z.string().max(descriptionLimit),
      profilePicture: z.string(),
      generateNewIdentifier: z.boolean(),
    })
    .superRefine((values, context) => {
      if (!values.generateNewIdentifier && !emailShape.test(values.email)) {
        context.addIssue({ code: "custom", path: ["email"], message: "email" });
      }
    });
}

export type RequiredField = "name" | "last" | "password" | "gender" | "email" | "schoolType" | "phoneNumber";

/** The required fields still empty, in the order of the warning line. */
export function missingFields(
  values: RegistrationValues,
  kind: RegistrationKind = "person",
): RequiredField[] {
  const missing: RequiredField[] = [];
  if (values.name.trim() === "") missing.push("name");
  if (kind === "person" && values.last.trim() === "") missing.push("last");
  if (values.password === "") missing.push("password");
  if (kind === "person" && values.gender === "") missing.push("gender");
  if (kind === "school" && values.schoolType === "") missing.push("schoolType");
  if (kind === "school" && values.phoneNumber.trim() === "") missing.push("phoneNumber");
  if (!values.generateNewIdentifier && values.email.trim() === "") missing.push("email");
  return missing;
}

export type Progress = { basic: number; personal: number; picture: number };

const filled = (text: string) => text.trim() !== "";

export function registrationProgress(
  values: RegistrationValues,
  kind: RegistrationKind = "person",
): Progress {
  const email = values.generateNewIdentifier ? [] : [values.email];
  const basic =
    kind === "school"
      ? [values.name, values.password, ...email, values.phoneNumber, values.schoolType]
      : [values.name, values.last, values.password, values.phoneNumber, ...email];
  const personal =
    kind === "school"
      ? [values.location.wilaya, values.description]
      : [values.DOB, values.gender, values.location.wilaya, values.description];
  return {
    basic: Math.round((basic.filter(filled).length / basic.length) * 100),
    personal: Math.round((personal.filter(filled).length / personal.length) * 100),
    picture: values.profilePicture !== defaultPicture && filled(values.profilePicture) ? 100 : 0,
  };
}

/** The registration request, as the platform expects it. */
export function registrationBody(
  values: RegistrationValues,
  userType: RegisteredUserType,
): ClassroomRegistrationBody {
  const email = values.generateNewIdentifier ? generatedEmailPlaceholder : values.email.trim();
  const shared = {
    name: values.name.trim(),
    phoneNumber: values.phoneNumber.trim(),
    email: email === "" ? null : email,
    password: values.password,
    location: values.location,
    description: values.description,
    verificationType: values.generateNewIdentifier
      ? ("email" as const)
      : values.verificationType === ""
        ? null
        : values.verificationType,
    profilePicture: values.profilePicture,
  };
  const userData: ClassroomRegistrationBody["userData"] =
    userType === "school"
      ? {
          ...shared,
          last: null,
          userType,
          schoolType: values.schoolType === "" ? "private" : values.schoolType,
          DOB: null,
          gender: null,
        }
      : {
          ...shared,
          last: values.last.trim(),
          userType,
          schoolType: null,
          DOB: dateOf(values.DOB)?.getTime() ?? null,
          gender: values.gender === "" ? null : values.gender,
        };
  return { userData, generateNewIdentifier: values.generateNewIdentifier };
}
