import type { ClassroomData, EditedFee, GroupData, NewGroupSubject } from "@kelto/contract";
import type { SchoolConfig } from "@/lib/school-config";
import type { ClassroomForm, FeeForm, GroupForm, PackForm, UnitKind } from "./class-form";

// From the editor's form to the bodies of the create and update operations. Pure, so the pricing of
// every school type is checked by one table.

/** A form date as the epoch milliseconds of its UTC midnight, or null when empty or unreadable. */
export function dateValue(day: string): number | null {
  if (day.trim() === "") return null;
  const value = Date.parse(`${day.trim()}T00:00:00Z`);
  return Number.isFinite(value) ? value : null;
}

/** A typed number, or null when empty or not a number. */
export function numberValue(typed: string): number | null {
  if (typed.trim() === "") return null;
  const value = Number(typed);
  return Number.isFinite(value) ? value : null;
}

const positive = (typed: string) => (numberValue(typed) ?? 0) > 0;

export const isValidPack = (pack: PackForm) => positive(pack.price) && positive(pack.period);

function feeBody(fee: FeeForm): EditedFee {
  return {
    title: fee.title,
    price: numberValue(fee.price) ?? 0,
    type: fee.type,
    startDate: dateValue(fee.startDate),
    endDate: dateValue(fee.endDate),
    deadLine: dateValue(fee.deadline),
  };
}

type ModeName = "monthly" | "sessional" | "hourly";
const modeNames: readonly string[] = ["monthly", "sessional", "hourly"];

/** The pricing fields of a unit by what the school type charges for. */
export function pricingOf(
  form: Pick<ClassroomForm, "mode" | "packs" | "fees">,
  config: SchoolConfig,
  kind: UnitKind,
): Pick<ClassroomData, "mode" | "packs" | "price" | "fee"> {
  if (!config.hasStudentPayments) {
    return kind === "classroom" ? { mode: "monthly", packs: [], fee: [] } : { fee: [] };
  }
  if (config.payment === "elements") {
    const fee = form.fees.map(feeBody);
    return kind === "classroom" ? { mode: "elements", fee, packs: [] } : { mode: "elements", fee };
  }
  const mode = (
    modeNames.includes(form.mode) ? form.mode : (config.allowedModes[0] ?? "monthly")
  ) as ModeName;
  const packs = form.packs.filter(isValidPack).map((pack) => ({
    price: Number(pack.price),
    period: Number(pack.period),
  }));
  const priced = { mode, packs, price: packs[0]?.price ?? 0 };
  return kind === "classroom" ? priced : { ...priced, fee: [] };
}

/** 0 and empty mean no maximum. */
function maxStudentsOf(typed: string): number | null {
  const value = numberValue(typed);
  return value === null || value === 0 ? null : Math.trunc(value);
}

const orNull = (value: string) => (value === "" ? null : value);

function classroomData(
  form: ClassroomForm,
  config: SchoolConfig,
): Omit<ClassroomData, "frontPicture" | "backPicture"> {
  return {
    title: form.title,
    level: form.level,
    field: form.field,
    teacher: orNull(form.teacherId),
    academicYear: form.academicYear,
    schedule: form.schedule.map((session) => ({
      day: session.day as ClassroomData["schedule"][number]["day"],
      startTime: session.startTime,
      endTime: session.endTime,
      isOnline: session.isOnline,
      link: session.link,
    })),
    ...pricingOf(form, config, "classroom"),
    maxStudents: maxStudentsOf(form.maxStudents),
    location: form.location,
    color: form.color,
    description: form.description,
    majors: form.majors,
    startDate: dateValue(form.startDate),
    endDate: dateValue(form.endDate),
  };
}

export function createClassroomBody(form: ClassroomForm, config: SchoolConfig) {
  return {
    classroomsData: [
      { ...classroomData(form, config), frontPicture: orNull(form.frontPicture), backPicture: null },
    ],
  };
}

export function updateClassroomBody(classroomId: string, form: ClassroomForm, config: SchoolConfig) {
  return {
    classroomId,
    classroomData: {
      ...classroomData(form, config),
      frontPicture: form.frontPicture,
      backPicture: form.backPicture,
    },
  };
}

function groupData(form: GroupForm, config: SchoolConfig): Omit<GroupData, "frontPicture" | "backPicture"> {
  return {
    title: form.title,
    level: form.level,
    major: form.major,
    academicYear: form.academicYear,
    ...pricingOf(form, config, "group"),
    maxStudents: maxStudentsOf(form.maxStudents),
    color: form.color,
    description: form.description,
    semestersNumber: Math.trunc(numberValue(form.semestersNumber) ?? 0),
    startDate: dateValue(form.startDate),
    endDate: dateValue(form.endDate),
  };
}

export function createGroupBody(form: GroupForm, config: SchoolConfig) {
  const subjects: NewGroupSubject[] = form.subjects.map((subject) => ({
    title: subject.title,
    teacher: orNull(subject.teacherId),
    field: subject.field,
    coefficient: numberValue(subject.coefficient) ?? 0,
  }));
  return {
    groupsData: [
      { ...groupData(form, config), subjects, frontPicture: orNull(form.frontPicture), backPicture: null },
    ],
  };
}

/** A group's subjects are not sent: they are managed on the class page. */
export function updateGroupBody(groupId: string, form: GroupForm, config: SchoolConfig) {
  return {
    groupId,
    groupData: {
      ...groupData(form, config),
      frontPicture: orNull(form.frontPicture),
      backPicture: orNull(form.backPicture),
    },
  };
}
