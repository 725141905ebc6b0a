import { type SchoolType, schoolTypes } from "@kelto/contract";

export { type SchoolType, schoolTypes };

export type PaymentMode = "monthly" | "sessional" | "hourly";

/** How one type of school is organised and what the interface offers it. */
export type SchoolConfig = {
  structure: "flat" | "grouped";
  payment: "modes" | "elements" | "none";
  /** Null: follows from `structure`. */
  billingEntity: "classroom" | "group" | null;
  allowedModes: readonly PaymentMode[];
  attendanceLevel: "session" | "day";
  hasStudentPayments: boolean;
  hasPaymentOut: boolean;
  hasSubjects: boolean;
  hasCanteen: boolean;
  hasMarks: boolean;
  hasAttendance: boolean;
  hasAcademicFraming: boolean;
  labels: { item: "class" | "group" };
};

export function isSchoolType(value: unknown): value is SchoolType {
  return typeof value === "string" && (schoolTypes as readonly string[]).includes(value);
}
