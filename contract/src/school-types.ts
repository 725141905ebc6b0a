import { z } from "zod";

/** The eight school types, in the order the registration form lists them. */
export const schoolTypes = [
  "private",
  "support",
  "language",
  "formation",
  "preschool",
  "public",
  "university",
  "private-university",
] as const;

export const schoolType = z.enum(schoolTypes);
export type SchoolType = z.infer<typeof schoolType>;
