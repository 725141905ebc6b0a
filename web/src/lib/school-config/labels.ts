import type { SchoolType } from "./types";

/** The order the registration form lists the types in. */
export const registrationOrder: readonly SchoolType[] = [
  "private",
  "support",
  "language",
  "formation",
  "preschool",
  "public",
  "university",
  "private-university",
];

/** The catalogue key of a type in the `schoolTypes` namespace (`option.<key>`, `badge.<key>`). */
export function schoolTypeLabelKey(type: SchoolType) {
  return type === "private-university" ? "privateUniversity" : type;
}
