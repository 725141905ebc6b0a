import type { SchoolConfig } from "@/lib/school-config";
import type { ClassroomForm, EditorRoute, FeeForm, GroupForm, SessionForm, SubjectForm } from "./class-form";
import { isValidPack, numberValue } from "./class-request";

// When each step of the editor may be left. No message is shown: the buttons stay disabled.

const filled = (value: string) => value.trim() !== "";
const positive = (typed: string) => (numberValue(typed) ?? 0) > 0;

export function isValidSession(session: SessionForm): boolean {
  return (
    session.day !== "" &&
    session.startTime !== "" &&
    session.endTime !== "" &&
    session.startTime < session.endTime &&
    (!session.isOnline || filled(session.link))
  );
}

/** A subject can be followed by a new one once it has a title, a field and a coefficient. */
export const isStartedSubject = (subject: SubjectForm) =>
  filled(subject.title) && subject.field !== "" && positive(subject.coefficient);

const isCompleteSubject = (subject: SubjectForm) => isStartedSubject(subject) && subject.teacherId !== "";

/** A fee can be followed by a new one once it is complete. */
export const isCompleteFee = (fee: FeeForm) =>
  filled(fee.title) && positive(fee.price) && (fee.type !== "required" || fee.deadline !== "");

/** Semester dates, when both are given, run forwards. */
const isValidFee = (fee: FeeForm) =>
  isCompleteFee(fee) && (fee.startDate === "" || fee.endDate === "" || fee.startDate < fee.endDate);

export function classroomInfoValid(form: ClassroomForm, route: EditorRoute, config: SchoolConfig): boolean {
  const timetable = filled(form.teacherId) && form.schedule.length > 0 && form.schedule.every(isValidSession);
  // The stored title stays editable, and a unit without one cannot be saved.
  if (route === "edit") return timetable && filled(form.title);
  const framing =
    !config.hasAcademicFraming || (form.level !== "" && form.academicYear !== "" && form.majors.length > 0);
  return form.field !== "" && filled(form.title) && framing && timetable;
}

export function groupInfoValid(form: GroupForm, route: EditorRoute, config: SchoolConfig): boolean {
  if (route === "edit") return filled(form.title);
  const framing =
    !config.hasAcademicFraming || (form.level !== "" && form.major !== "" && form.academicYear !== "");
  return (
    filled(form.title) &&
    framing &&
    form.subjects.length > 0 &&
    form.subjects.every(isCompleteSubject) &&
    positive(form.semestersNumber)
  );
}

export function pricingValid(form: Pick<ClassroomForm, "packs" | "fees">, config: SchoolConfig): boolean {
  if (!config.hasStudentPayments) return true;
  if (config.payment === "elements") return form.fees.length > 0 && form.fees.every(isValidFee);
  return form.packs.length > 0 && form.packs.every(isValidPack);
}
