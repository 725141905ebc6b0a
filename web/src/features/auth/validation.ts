import { emailPattern, phonePattern, type SchoolType, schoolTypes } from "@kelto/contract";
import { z } from "zod";

/** Looks a message up by its key; the forms pass their catalogue's translator. */
export type Say<Key extends string> = (key: Key) => string;

/** Something, "@", something, ".", something, without blanks. */
const loginEmailPattern = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** An e-mail address, ten or more digits, or "@" and a user name. */
export function isLoginIdentifier(text: string): boolean {
  return loginEmailPattern.test(text) || /^\d{10,}$/.test(text) || (text.startsWith("@") && text.length >= 2);
}

export type LoginError =
  "credentialsRequired" | "identifierInvalid" | "passwordRequired" | "passwordTooShort";

export function loginSchema(say: Say<LoginError>) {
  return z.object({
    identifier: z
      .string()
      .trim()
      .min(1, say("credentialsRequired"))
      .refine(isLoginIdentifier, say("identifierInvalid")),
    password: z.string().min(1, say("passwordRequired")).min(8, say("passwordTooShort")),
    keepMeLoggedIn: z.boolean(),
  });
}

export type LoginValues = z.infer<ReturnType<typeof loginSchema>>;

export const registrationUserTypes = ["teacher", "school", "parent", "student"] as const;
export type RegistrationUserType = (typeof registrationUserTypes)[number];

export const verificationMethods = ["email", "sms"] as const;
export type VerificationMethod = (typeof verificationMethods)[number];

export const genders = ["male", "female"] as const;
export const representativeRoles = ["owner", "manager", "secretary", "teacher", "other"] as const;

export type RegistrationError =
  | "nameRequired"
  | "lastNameRequired"
  | "emailRequired"
  | "emailInvalid"
  | "phoneRequired"
  | "phoneInvalid"
  | "genderRequired"
  | "locationRequired"
  | "schoolTypeRequired"
  | "dateOfBirthRequired"
  | "passwordRequired"
  | "passwordTooShort"
  | "confirmPasswordRequired"
  | "passwordsDoNotMatch"
  | "representativeNameRequired"
  | "roleRequired"
  | "teachersRequired"
  | "studentsRequired"
  | "branchesRequired";

const place = z.object({
  wilaya: z.string(),
  commune: z.string(),
  fullLocation: z.string(),
  coordinates: z.object({ lat: z.number(), lang: z.number() }),
});

/** What the registration form holds; every field starts as a text so that typing never fails. */
export type RegistrationValues = {
  userType: RegistrationUserType;
  method: VerificationMethod;
  name: string;
  last: string;
  email: string;
  phoneNumber: string;
  gender: "" | (typeof genders)[number];
  location: z.infer<typeof place>;
  schoolType: "" | SchoolType;
  dateOfBirth: string;
  password: string;
  confirmPassword: string;
  representativeName: string;
  role: "" | (typeof representativeRoles)[number];
  approximateTeachers: string;
  approximateStudents: string;
  numberOfBranches: string;
};

export const emptyLocation = {
  wilaya: "",
  commune: "",
  fullLocation: "",
  coordinates: { lang: 0, lat: 0 },
};

export const emptyRegistration: RegistrationValues = {
  userType: "school",
  method: "email",
  name: "",
  last: "",
  email: "",
  phoneNumber: "",
  gender: "",
  location: emptyLocation,
  schoolType: "",
  dateOfBirth: "",
  password: "",
  confirmPassword: "",
  representativeName: "",
  role: "",
  approximateTeachers: "",
  approximateStudents: "",
  numberOfBranches: "",
};

/** The fields of the registration's first step; the school step's fields are checked by `schoolStepSchema`. */
export function accountStepSchema(say: Say<RegistrationError>) {
  const required = (key: RegistrationError) => z.string().trim().min(1, say(key));
  return z
    .object({
      userType: z.enum(registrationUserTypes),
      method: z.enum(verificationMethods),
      name: required("nameRequired"),
      last: z.string(),
      email: required("emailRequired").regex(emailPattern, say("emailInvalid")),
      phoneNumber: required("phoneRequired").regex(phonePattern, say("phoneInvalid")),
      gender: z.string(),
      location: place.refine((value) => value.fullLocation.trim() !== "", say("locationRequired")),
      schoolType: z.string(),
      dateOfBirth: z.string(),
      password: z.string().min(1, say("passwordRequired")).min(8, say("passwordTooShort")),
      confirmPassword: z.string().min(1, say("confirmPasswordRequired")).min(8, say("passwordTooShort")),
    })
    .superRefine((values, context) => {
      const problem = (path: keyof RegistrationValues, key: RegistrationError) =>
        context.addIssue({ code: "custom", path: [path], message: say(key) });
      if (values.userType === "school") {
        if (!(schoolTypes as readonly string[]).includes(values.schoolType))
          problem("schoolType", "schoolTypeRequired");
      } else {
        if (values.last.trim() === "") problem("last", "lastNameRequired");
        if (!(genders as readonly string[]).includes(values.gender)) problem("gender", "genderRequired");
        if (values.dateOfBirth.trim() === "") problem("dateOfBirth", "dateOfBirthRequired");
      }
      if (values.confirmPassword !== "" && values.confirmPassword !== values.password)
        problem("confirmPassword", "passwordsDoNotMatch");
    });
}

/** The school's second step: who registers it and how large it is. */
export function schoolStepSchema(say: Say<RegistrationError>) {
  const count = (key: RegistrationError) =>
    z
      .string()
      .trim()
      .min(1, say(key))
      .refine((text) => /^\d+$/.test(text) && Number(text) > 0, say(key));
  return z.object({
    representativeName: z.string().trim().min(1, say("representativeNameRequired")),
    role: z.enum(representativeRoles, say("roleRequired")),
    approximateTeachers: count("teachersRequired"),
    approximateStudents: count("studentsRequired"),
    numberOfBranches: count("branchesRequired"),
  });
}

export type VerificationError = "codeRequired" | "codeLength" | "codeDigits";

export function verificationCodeSchema(say: Say<VerificationError>) {
  return z.object({
    code: z
      .string()
      .min(1, say("codeRequired"))
      .length(6, say("codeLength"))
      .regex(/^\d{6}$/, say("codeDigits")),
  });
}

export type ResetError =
  | "emailRequired"
  | "emailInvalid"
  | "passwordRequired"
  | "passwordTooShort"
  | "confirmPasswordRequired"
  | "passwordsDoNotMatch";

export function accountSearchSchema(say: Say<ResetError>) {
  return z.object({
    email: z.string().trim().min(1, say("emailRequired")).regex(emailPattern, say("emailInvalid")),
  });
}

export function newPasswordSchema(say: Say<ResetError>) {
  return z
    .object({
      newPassword: z.string().min(1, say("passwordRequired")).min(6, say("passwordTooShort")),
      confirmPassword: z.string().min(1, say("confirmPasswordRequired")),
    })
    .refine((values) => values.confirmPassword === values.newPassword, {
      path: ["confirmPassword"],
      message: say("passwordsDoNotMatch"),
    });
}

/** The three rules of the registration's password checklist, in the order shown. */
export const passwordRules = {
  uppercase: (password: string) => /[A-Z]/.test(password),
  number: (password: string) => /\d/.test(password),
  length: (password: string) => password.length >= 8,
} as const;

/** How many of the checklist's rules the password meets: the strength bar's level, 0 to 3. */
export function passwordStrength(password: string): number {
  return Object.values(passwordRules).filter((rule) => rule(password)).length;
}
