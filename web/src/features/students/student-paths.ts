import { localePath } from "@/lib/request";

// Where a students-list row leads. Every page URL ends with "/" before its query.

const query = (fields: Record<string, string>) => new URLSearchParams(fields).toString();

export const studentPaths = {
  profile: (id: string) => localePath(`/u/students/student/?${query({ _id: id })}`),
  parents: (id: string) => localePath(`/u/students/student/?${query({ _id: id, tab: "parents" })}`),
  /** The payment wizard, with the student and, when given, the class already chosen. */
  payment: (id?: string, classroom?: string) =>
    localePath(
      `/u/payments/create-student-payment/${
        id === undefined
          ? ""
          : `?${query(classroom === undefined ? { student: id } : { student: id, classroom })}`
      }`,
    ),
  inbox: (id: string) => localePath(`/u/inbox/?${query({ userId: id })}`),
  classroom: (id: string) => localePath(`/u/classes/class/?${query({ _id: id, type: "classroom" })}`),
  create: () => localePath("/u/students/create/"),
};
