import type { ClassroomUnit, GroupUnit } from "@kelto/contract";
import {
  type ClassroomForm,
  classroomDefaults,
  type FeeForm,
  type GroupForm,
  groupDefaults,
  type LocationForm,
  type PackForm,
  type SessionForm,
  type SubjectForm,
  schoolYearOf,
} from "./class-form";
import { defaultColour } from "./vocabulary";

// A stored unit as the editor's form, for the duplicate and edit routes. The server's records are
// read loosely: a field of another shape falls back to the form's default.

type Loose = Record<string, unknown>;

const record = (value: unknown): Loose =>
  typeof value === "object" && value !== null ? (value as Loose) : {};
const text = (value: unknown, fallback = ""): string => (typeof value === "string" ? value : fallback);
const numberText = (value: unknown, fallback = ""): string =>
  typeof value === "number" && Number.isFinite(value) ? String(value) : fallback;
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

/** A stored date (milliseconds, a numeric text or a date text) as its UTC day "YYYY-MM-DD", or "". */
export function dayOf(value: unknown): string {
  if (value === null || value === undefined || value === "") return "";
  const milliseconds =
    typeof value === "number"
      ? value
      : typeof value === "string" && /^-?\d+(\.\d+)?$/.test(value.trim())
        ? Number(value)
        : typeof value === "string"
          ? Date.parse(value)
          : Number.NaN;
  if (!Number.isFinite(milliseconds)) return "";
  const date = new Date(milliseconds);
  return Number.isNaN(date.getTime()) ? "" : date.toISOString().slice(0, 10);
}

function teacherNameOf(source: Loose): string {
  if (typeof source.teacherName === "string" && source.teacherName !== "") return source.teacherName;
  const teacher = record(source.teacher);
  return [text(teacher.name), text(teacher.last)].filter((part) => part !== "").join(" ");
}

const teacherIdOf = (source: Loose): string => text(record(source.teacher)._id) || text(source.teacherId);

function feesOf(unit: Loose): FeeForm[] {
  const stored = list(unit.fee).length > 0 ? list(unit.fee) : list(unit.fees);
  return stored.map((entry) => {
    const fee = record(entry);
    return {
      title: text(fee.title),
      price: numberText(fee.price, "0"),
      type: fee.type === "optional" ? "optional" : "required",
      deadline: dayOf(fee.deadLine ?? fee.deadline),
      startDate: dayOf(fee.startDate),
      endDate: dayOf(fee.endDate),
    };
  });
}

function packsOf(unit: Loose, price: string): PackForm[] {
  const packs = list(unit.packs).map((entry) => {
    const pack = record(entry);
    return { price: numberText(pack.price, "0"), period: numberText(pack.period, "1") };
  });
  return packs.length > 0 ? packs : [{ price, period: "1" }];
}

function sessionsOf(unit: Loose): SessionForm[] {
  return list(unit.schedule).map((entry) => {
    const session = record(entry);
    return {
      day: text(session.day, "0"),
      startTime: text(session.startTime),
      endTime: text(session.endTime),
      isOnline: session.isOnline === true,
      link: text(session.link),
    };
  });
}

function locationOf(value: unknown): LocationForm | null {
  if (typeof value !== "object" || value === null) return null;
  const stored = record(value);
  const location: LocationForm = {};
  for (const field of ["wilaya", "commune", "fullLocation"] as const) {
    if (typeof stored[field] === "string") location[field] = stored[field];
  }
  const coordinates = record(stored.coordinates);
  if (typeof coordinates.lat === "number" && typeof coordinates.lang === "number") {
    location.coordinates = { lat: coordinates.lat, lang: coordinates.lang };
  }
  return location;
}

/** Empty dates become the school year's bounds of `today`. */
function datesOf(unit: Loose, today: Date) {
  const year = schoolYearOf(today);
  return {
    startDate: dayOf(unit.startDate) || year.startDate,
    endDate: dayOf(unit.endDate) || year.endDate,
  };
}

export function classroomFormOf(unit: ClassroomUnit, today: Date): ClassroomForm {
  const source = unit as Loose;
  const defaults = classroomDefaults(undefined);
  return {
    ...defaults,
    title: text(source.title),
    level: text(source.level),
    field: text(source.field),
    teacherId: teacherIdOf(source),
    teacherName: teacherNameOf(source),
    schedule: sessionsOf(source),
    mode: text(source.mode) || "monthly",
    packs: packsOf(source, "0"),
    fees: feesOf(source),
    maxStudents: numberText(source.maxStudents),
    location: locationOf(source.location),
    color: text(source.color) || defaultColour,
    description: text(source.description),
    frontPicture: text(source.frontPicture),
    backPicture: text(source.backPicture),
    academicYear: text(source.academicYear),
    majors: list(source.majors).filter((major): major is string => typeof major === "string"),
    ...datesOf(source, today),
  };
}

function subjectsOf(unit: Loose): SubjectForm[] {
  const stored = list(unit.classrooms).length > 0 ? list(unit.classrooms) : list(unit.subjects);
  return stored.map((entry) => {
    const subject = record(entry);
    return {
      title: text(subject.title),
      teacherId: teacherIdOf(subject),
      teacherName: teacherNameOf(subject),
      field: text(subject.field),
      coefficient: numberText(subject.coefficient, "1"),
    };
  });
}

export function groupFormOf(unit: GroupUnit, today: Date): GroupForm {
  const source = unit as Loose;
  const major = Array.isArray(source.major) ? source.major[0] : source.major;
  const mode = text(source.mode);
  return {
    ...groupDefaults(),
    title: text(source.title),
    level: text(source.level),
    major: text(major),
    academicYear: text(source.academicYear),
    ...datesOf(source, today),
    fees: feesOf(source),
    mode: mode !== "" && mode !== "elements" ? mode : "monthly",
    packs: packsOf(source, numberText(source.price, "0")),
    subjects: subjectsOf(source),
    semestersNumber: numberText(source.semestersNumber, "3"),
    maxStudents: numberText(source.maxStudents),
    color: text(source.color) || defaultColour,
    description: text(source.description),
    frontPicture: text(source.frontPicture),
    backPicture: text(source.backPicture),
  };
}
