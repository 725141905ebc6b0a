import { localePath } from "@/lib/request";

// Where the parents pages lead. Every page URL ends with "/" before its query.

const query = (fields: Record<string, string>) => new URLSearchParams(fields).toString();

export const parentPaths = {
  list: () => localePath("/u/parents/"),
  create: () => localePath("/u/parents/create/"),
  profile: (id: string, tab?: "personal" | "students" | "documents") =>
    localePath(`/u/parents/parent/?${query(tab === undefined ? { _id: id } : { _id: id, tab })}`),
  student: (id: string) => localePath(`/u/students/student/?${query({ _id: id })}`),
  inbox: (id: string) => localePath(`/u/inbox/?${query({ userId: id })}`),
};
