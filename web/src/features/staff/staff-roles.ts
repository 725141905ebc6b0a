import type { StaffRole } from "@kelto/contract";

type Capitalised<Word extends string> = Word extends `${infer Head}_${infer Tail}`
  ? `${Capitalize<Head>}${Capitalised<Tail>}`
  : Capitalize<Word>;

/** The registration form's key of a role: "role" and the role with each word capitalised ("roleItSupport"). */
export function createStaffRoleKey<Role extends StaffRole>(role: Role): `role${Capitalised<Role>}` {
  const words = role.split("_").map((word) => word.charAt(0).toUpperCase() + word.slice(1));
  return `role${words.join("")}` as `role${Capitalised<Role>}`;
}
