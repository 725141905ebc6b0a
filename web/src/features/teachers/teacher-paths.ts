import { localePath } from "@/lib/request";

// Where the teachers pages lead. Every page URL ends with "/" before its query.

const query = (fields: Record<string, string>) => new URLSearchParams(fields).toString();

export type TeacherTab = "personal" | "classrooms" | "payments" | "documents";

export const teacherPaths = {
  list: () => localePath("/u/teachers/"),
  create: () => localePath("/u/teachers/create/"),
  profile: (id: string, tab?: TeacherTab) =>
    localePath(`/u/teachers/teacher/?${query(tab === undefined ? { _id: id } : { _id: id, tab })}`),
  payment: (id: string) => localePath(`/u/payments/create-payment-out/?${query({ user: id })}`),
  inbox: (id: string) => localePath(`/u/inbox/?${query({ userId: id })}`),
};
