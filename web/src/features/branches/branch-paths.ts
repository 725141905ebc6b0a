import { localePath } from "@/lib/request";

// Where the branch pages lead. Every page URL ends with "/" before its query.

const query = (fields: Record<string, string>) => new URLSearchParams(fields).toString();

export const branchPaths = {
  list: () => localePath("/u/schools/"),
  create: () => localePath("/u/schools/create/"),
  profile: (id: string) => localePath(`/u/schools/school/?${query({ _id: id })}`),
  inbox: (id: string) => localePath(`/u/inbox/?${query({ userId: id })}`),
};
