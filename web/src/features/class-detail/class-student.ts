import type { StudentRow } from "@kelto/contract";
import type { UnitKind } from "@/lib/class-unit";

/** A student of the page's unit, as the students tab shows and acts on them. */
export type ClassStudent = StudentRow & {
  /** When the account was made, epoch milliseconds; 0 when unknown. */
  creationTime: number;
  lastPaymentDate?: number;
  remaining?: number;
  /** The pricing mode the row's class charges by, when the row says. */
  mode?: string;
};

type Loose = Record<string, unknown>;

const isObject = (value: unknown): value is Loose =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const present = (value: unknown) => value !== undefined && value !== null && value !== "";

/**
 * One row of the unit's students. A row is a student record or holds one under `student` (an object,
 * or the id alone); each field comes from that object first, then from the row. The unit is set as
 * the student's class or group, which is what removing them from it names.
 */
export function classStudentOf(
  row: Loose,
  unit: { kind: UnitKind; _id: string; title: string },
): ClassStudent {
  const inner = isObject(row.student) ? row.student : {};
  const read = (...names: string[]): unknown => {
    for (const source of [inner, row]) {
      for (const name of names) if (present(source[name])) return source[name];
    }
    return undefined;
  };
  const text = (...names: string[]) => {
    const value = read(...names);
    return typeof value === "string" ? value : undefined;
  };
  const number = (name: string) => {
    const value = read(name);
    return typeof value === "number" && Number.isFinite(value) ? value : undefined;
  };
  const id =
    typeof row.student === "string"
      ? row.student
      : typeof inner._id === "string"
        ? inner._id
        : String(row._id ?? "");
  const deadline = number("deadline");
  const classroom = read("classroom");
  const reference = { _id: unit._id, title: unit.title };
  const student: ClassStudent = {
    _id: id,
    name: text("name") ?? "",
    last: text("last") ?? "",
    creationTime: number("_creationTime") ?? 0,
    ...(unit.kind === "group" ? { group: reference } : { classrooms: [reference] }),
  };
  const fields = {
    username: text("username"),
    email: text("email"),
    phoneNumber: text("phoneNumber", "phone"),
    profilePicture: text("profilePicture"),
    cardKey: text("cardKey"),
    paymentStatus: text("paymentStatus", "status"),
    deadline: deadline === undefined ? undefined : new Date(deadline).toISOString(),
    debt: number("debt"),
    lastPaymentDate: number("lastPaymentDate"),
    remaining: number("remaining"),
    mode: isObject(classroom) && typeof classroom.mode === "string" ? classroom.mode : undefined,
  };
  for (const [name, value] of Object.entries(fields)) {
    if (value !== undefined) Object.assign(student, { [name]: value });
  }
  return student;
}

/** A student may be deleted only once their account is more than 15 days old. */
export const deletionDelay = 1_296_000_000;

export const canDeleteStudent = (student: ClassStudent, now: number) =>
  now - student.creationTime > deletionDelay;

/** What `remaining` counts: the unit's mode first, else the row's class's. */
export function remainingUnitOf(
  unitMode: string | null | undefined,
  rowMode: string | undefined,
): "days" | "hours" | "sessions" {
  const mode = unitMode || rowMode;
  if (mode === "monthly") return "days";
  if (mode === "hourly") return "hours";
  return "sessions";
}
