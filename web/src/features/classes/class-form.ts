import type { SessionDraft } from "@/components/class-form";
import type { SessionLocation } from "@/lib/session";
import { defaultColour } from "./vocabulary";

// The editor's forms. Number inputs are kept as the text typed, and read as numbers when checked
// or sent, so a half-typed value never jumps.

export type SessionForm = SessionDraft;

export interface PackForm {
  price: string;
  period: string;
}

export interface FeeForm {
  title: string;
  price: string;
  type: "required" | "optional";
  /** YYYY-MM-DD, or "". */
  deadline: string;
  startDate: string;
  endDate: string;
}

export interface SubjectForm {
  title: string;
  field: string;
  teacherId: string;
  teacherName: string;
  coefficient: string;
}

export interface LocationForm {
  wilaya?: string;
  commune?: string;
  fullLocation?: string;
  coordinates?: { lat: number; lang: number };
}

interface UnitFormBase {
  title: string;
  level: string;
  academicYear: string;
  startDate: string;
  endDate: string;
  mode: string;
  packs: PackForm[];
  fees: FeeForm[];
  maxStudents: string;
  color: string;
  description: string;
  frontPicture: string;
  backPicture: string;
}

export interface ClassroomForm extends UnitFormBase {
  field: string;
  teacherId: string;
  teacherName: string;
  schedule: SessionForm[];
  majors: string[];
  location: LocationForm | null;
}

export interface GroupForm extends UnitFormBase {
  major: string;
  subjects: SubjectForm[];
  semestersNumber: string;
}

export type UnitKind = "classroom" | "group";
export type EditorRoute = "create" | "duplicate" | "edit";

export const newPack = (): PackForm => ({ price: "0", period: "1" });
export const newFee = (): FeeForm => ({
  title: "",
  price: "0",
  type: "required",
  deadline: "",
  startDate: "",
  endDate: "",
});
export const newSubject = (): SubjectForm => ({
  title: "",
  field: "",
  teacherId: "",
  teacherName: "",
  coefficient: "1",
});

const text = (value: unknown): string | undefined => (typeof value === "string" ? value : undefined);

/** The signed-in school's place, as a new classroom starts with it. */
export function locationOfSession(location: SessionLocation | undefined): LocationForm | null {
  if (location === undefined) return null;
  const coordinates = location.coordinates as { lat?: unknown; lang?: unknown } | null | undefined;
  const form: LocationForm = {};
  const wilaya = text(location.wilaya);
  const commune = text(location.commune);
  const fullLocation = text(location.fullLocation);
  if (wilaya !== undefined) form.wilaya = wilaya;
  if (commune !== undefined) form.commune = commune;
  if (fullLocation !== undefined) form.fullLocation = fullLocation;
  if (typeof coordinates?.lat === "number" && typeof coordinates.lang === "number") {
    form.coordinates = { lat: coordinates.lat, lang: coordinates.lang };
  }
  return Object.keys(form).length === 0 ? null : form;
}

const baseDefaults = (): UnitFormBase => ({
  title: "",
  level: "",
  academicYear: "",
  startDate: "",
  endDate: "",
  mode: "monthly",
  packs: [newPack()],
  fees: [],
  maxStudents: "",
  color: defaultColour,
  description: "",
  frontPicture: "",
  backPicture: "",
});

export function classroomDefaults(location: SessionLocation | undefined): ClassroomForm {
  return {
    ...baseDefaults(),
    field: "",
    teacherId: "",
    teacherName: "",
    schedule: [],
    majors: [],
    location: locationOfSession(location),
  };
}

export function groupDefaults(): GroupForm {
  return { ...baseDefaults(), major: "", subjects: [], semestersNumber: "3" };
}

/** 1 September and 30 June of the school year of `today`: it starts in August. */
export function schoolYearOf(today: Date): { startDate: string; endDate: string } {
  const first = today.getMonth() >= 7 ? today.getFullYear() : today.getFullYear() - 1;
  return { startDate: `${first}-09-01`, endDate: `${first + 1}-06-30` };
}
