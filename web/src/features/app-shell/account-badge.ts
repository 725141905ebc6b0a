import { isSchoolType } from "@/lib/school-config/types";

export type AccountBadge<Key extends string = string> = { kind: "school" | "person"; labelKey: Key | null };

/**
 * A school is labelled by its type, anyone else by the kind of account; a key that the
 * "side-bar" catalogue lacks gives no label.
 */
export function accountBadge<Key extends string>(
  account: { userType?: unknown; schoolType?: unknown } | null,
  isLabel: (key: string) => key is Key,
): AccountBadge<Key> {
  const userType = typeof account?.userType === "string" ? account.userType : undefined;
  const kind = userType === "school" ? "school" : "person";
  const key = kind === "school" && isSchoolType(account?.schoolType) ? account.schoolType : userType;
  return { kind, labelKey: key !== undefined && isLabel(key) ? key : null };
}
