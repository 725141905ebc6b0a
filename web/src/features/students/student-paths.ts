import { localePath } from "@/lib/request";

// Where a students-list row leads. Every page URL ends with "/" before its query.

const query = (fields: Record<string, string>) => new URLSearchParams(fields).toString();

export const studentPaths = {
  profile: (id: string) => localePath(`/u/students/student/?${query({ _id: id })}`),
  parents: (id: string) => localePath(`/u/students/student/?${query({ _id: id, tab: "parents" })}`),
  payment: (id?: string) =>
    localePath(`/u/payments/create-student-payment/${id === undefined ? "" : `?${query({ student: id })}`}`),
  inbox: (id: string) => localePath(`/u/inbox/?${query({ userId: id })}`),
  classroom: (id: string) => localePath(`/u/classes/class/?${query({ _id: id, type: "classroom" })}`),
  create: () => localePath("/u/students/create/"),
};
