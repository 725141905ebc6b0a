import {
  type ClassroomRegistrationBody,
  generatedEmailPlaceholder,
  type Location,
  type registeredUserType,
} from "@kelto/contract";
import { z } from "zod";
import { AppConfig } from "@/lib/app-config";

export type RegisteredUserType = z.infer<typeof registeredUserType>;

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
  description: string;
  profilePicture: string;
  /** The identifier switch: on, the platform makes up the e-mail address. */
  generateNewIdentifier: boolean;
};

export function defaultValues(): RegistrationValues {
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

export const basicFields = ["name", "last", "password", "phoneNumber", "gender", "email"] as const;

/** The rules of every field; messages are not shown (invalid fields are outlined), only the paths matter. */
export function registrationSchema(today: () => Date = () => new Date()) {
  return z
    .object({
      name: z.string().trim().min(1),
      last: z.string().trim().min(1),
      phoneNumber: z.string().refine((phone) => phone.replace(/\D/g, "").length >= 10),
      email: z.string(),
      password: z.string().min(passwordMinimum),
      verificationType: z.enum(["email", "phone", ""]),
      location: z.custom<Location>(),
      DOB: z.string().refine((text) => {
        const birth = dateOf(text);
        if (birth === null) return false;
        const age = ageInYears(birth, today());
        return age >= 2 && age <= 110;
      }),
      gender: z.enum(["male", "female", ""]).refine((gender) => gender !== ""),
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

export type RequiredField = "name" | "last" | "password" | "gender" | "email";

/** The required fields still empty, in the order of the warning line. */
export function missingFields(values: RegistrationValues): RequiredField[] {
  const missing: RequiredField[] = [];
  if (values.name.trim() === "") missing.push("name");
  if (values.last.trim() === "") missing.push("last");
  if (values.password === "") missing.push("password");
  if (values.gender === "") missing.push("gender");
  if (!values.generateNewIdentifier && values.email.trim() === "") missing.push("email");
  return missing;
}

export type Progress = { basic: number; personal: number; picture: number };

const filled = (text: string) => text.trim() !== "";

export function registrationProgress(values: RegistrationValues): Progress {
  const basic = [
    values.name,
    values.last,
    values.password,
    values.phoneNumber,
    ...(values.generateNewIdentifier ? [] : [values.email]),
  ];
  const personal = [values.DOB, values.gender, values.location.wilaya, values.description];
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
  return {
    userData: {
      name: values.name.trim(),
      last: values.last.trim(),
      phoneNumber: values.phoneNumber.trim(),
      email: email === "" ? null : email,
      password: values.password,
      userType,
      schoolType: null,
      DOB: dateOf(values.DOB)?.getTime() ?? null,
      gender: values.gender === "" ? null : values.gender,
      location: values.location,
      description: values.description,
      verificationType: values.generateNewIdentifier
        ? "email"
        : values.verificationType === ""
          ? null
          : values.verificationType,
      profilePicture: values.profilePicture,
    },
    generateNewIdentifier: values.generateNewIdentifier,
  };
}
