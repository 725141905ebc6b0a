import type { SchoolSettings } from "@kelto/contract";

/** The loaded record: it always has the id the save sends back. */
export type LoadedSettings = SchoolSettings & { _id: string };

/** The five permission switches, in the order the page shows them. */
export const permissionNames = [
  "allowTeacherToContactStudent",
  "allowTeacherToUpdateAttendance",
  "allowTeacherToPost",
  "allowTeacherToAddEvents",
  "viewContentForNotEnrolled",
] as const;

export const paymentChoices = ["present", "all", "justified"] as const;
export type PaymentChoice = (typeof paymentChoices)[number];

/** The choice shown for the stored session payment method. */
export function paymentChoiceOf(value: SchoolSettings["payForOnlyPresence"]): PaymentChoice {
  if (value === "justified") return "justified";
  return value === true ? "present" : "all";
}

export function paymentValueOf(choice: PaymentChoice): NonNullable<SchoolSettings["payForOnlyPresence"]> {
  if (choice === "justified") return "justified";
  return choice === "present";
}

/** Whether the school has set a PIN. */
export function hasPinCode(settings: SchoolSettings | null): boolean {
  return (settings?.classroomCode ?? "").trim() !== "";
}

/**
 * What "Apply Changes" sends: the edited record without the PIN (only the PIN dialog changes it),
 * an empty reference day as "1".
 */
export function permissionsBody(edited: LoadedSettings): LoadedSettings {
  const { classroomCode: _pin, ...rest } = edited;
  const day = edited.refDate ?? "";
  return { ...rest, refDate: day.trim() === "" ? "1" : day };
}

/** The loaded record after a save of the permissions: what was sent, with the PIN it had. */
export function afterPermissionsSaved(loaded: LoadedSettings, sent: LoadedSettings): LoadedSettings {
  return loaded.classroomCode === undefined ? sent : { ...sent, classroomCode: loaded.classroomCode };
}
