import type { BodyOf, StaffRole } from "@kelto/contract";
import { z } from "zod";
import { AppConfig } from "@/lib/app-config";

export const defaultPicture = `${AppConfig.bucketUrl}defaultUser.jpeg`;

export type StaffValues = {
  name: string;
  last: string;
  role: StaffRole | "";
  email: string;
  phone: string;
  /** The date box's text, "YYYY-MM-DD", or empty. */
  refDate: string;
  address: string;
  /** The number box's text; empty for no salary. */
  salary: string;
  profilePicture: string;
};

export function defaultStaffValues(): StaffValues {
  return {
    name: "",
    last: "",
    role: "other",
    email: "",
    phone: "",
    refDate: "",
    address: "",
    salary: "",
    profilePicture: defaultPicture,
  };
}

const emailShape = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** A salary text as a number of dinars, or null when blank or not a number. */
export function salaryOf(text: string): number | null {
  if (text.trim() === "") return null;
  const value = Number(text);
  return Number.isFinite(value) && value >= 0 ? value : null;
}

/** The form's rules; invalid fields are outlined, so only the paths matter. */
export const staffSchema = z.object({
  name: z.string().trim().min(1),
  last: z.string().trim().min(1),
  role: z.custom<StaffRole | "">((role) => typeof role === "string").refine((role) => role !== ""),
  email: z.string().refine((email) => email.trim() === "" || emailShape.test(email.trim())),
  phone: z.string(),
  refDate: z.string(),
  address: z.string(),
  salary: z.string().refine((salary) => salary.trim() === "" || salaryOf(salary) !== null),
  profilePicture: z.string(),
});

export type StaffRequired = "name" | "last" | "role";

export function missingStaffFields(values: StaffValues): StaffRequired[] {
  const missing: StaffRequired[] = [];
  if (values.name.trim() === "") missing.push("name");
  if (values.last.trim() === "") missing.push("last");
  if (values.role === "") missing.push("role");
  return missing;
}

const filled = (text: string) => text.trim() !== "";
const percent = (texts: string[]) => Math.round((texts.filter(filled).length / texts.length) * 100);

export function staffProgress(values: StaffValues) {
  return {
    basic: percent([values.name, values.last, values.role]),
    additional: percent([values.email, values.phone, values.refDate, values.salary, values.address]),
    picture: values.profilePicture !== defaultPicture && filled(values.profilePicture) ? 100 : 0,
  };
}

/** The creation request: names and role always, every other field only when it holds something. */
export function staffBody(values: StaffValues): BodyOf<"/classroom/create-school-staff"> {
  const optional = (text: string) => (text.trim() === "" ? undefined : text.trim());
  const salary = salaryOf(values.salary);
  const staffData: BodyOf<"/classroom/create-school-staff">["staffData"] = {
    name: values.name.trim(),
    last: values.last.trim(),
    role: values.role === "" ? "other" : values.role,
  };
  const email = optional(values.email);
  const phone = optional(values.phone);
  const refDate = optional(values.refDate);
  const picture = optional(values.profilePicture);
  const address = optional(values.address);
  if (email !== undefined) staffData.email = email;
  if (phone !== undefined) staffData.phone = phone;
  if (refDate !== undefined) staffData.refDate = refDate;
  if (picture !== undefined) staffData.profilePicture = picture;
  if (salary !== null) staffData.salary = salary;
  if (address !== undefined) staffData.address = address;
  return { staffData };
}
