import { localePath } from "@/lib/request";

// Where the staff pages lead. Every page URL ends with "/" before its query.

const query = (fields: Record<string, string>) => new URLSearchParams(fields).toString();

export const staffPaths = {
  create: () => localePath("/u/staff/create/"),
  profile: (id: string) => localePath(`/u/staff/staff-member/?${query({ _id: id })}`),
  payment: (id: string) => localePath(`/u/payments/create-payment-out/?${query({ user: id })}`),
};
