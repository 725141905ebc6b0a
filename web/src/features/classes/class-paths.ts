import { localePath } from "@/lib/request";

// Where the classes pages lead. Every page URL ends with "/" before its query.

const query = (fields: Record<string, string>) => new URLSearchParams(fields).toString();

export const classPaths = {
  list: () => localePath("/u/classes/"),
  create: () => localePath("/u/classes/create/"),
  duplicate: (id: string) => localePath(`/u/classes/duplicate/?${query({ _id: id })}`),
  edit: (id: string) => localePath(`/u/classes/edit/?${query({ _id: id })}`),
  details: (id: string, type: "classroom" | "group") =>
    localePath(`/u/classes/class/?${query({ _id: id, type })}`),
  addStudent: (id: string) => localePath(`/u/payments/create-student-payment/?${query({ classroom: id })}`),
  teacher: (id: string) => localePath(`/u/teachers/teacher/?${query({ _id: id })}`),
};
