/** What the menus show of an account; every field is read tolerantly from stored JSON. */
export type AccountLike = { name?: unknown; last?: unknown; username?: unknown };

function text(value: unknown): string {
  return typeof value === "string" ? value.trim() : "";
}

/** The name, then a blank and the last name when there is one; null without a name. */
export function fullName(account: AccountLike | null | undefined): string | null {
  const name = text(account?.name);
  if (!name) return null;
  const last = text(account?.last);
  return last ? `${name} ${last}` : name;
}

/** The avatar's fallback letter: the name's first letter, "U" without a name. */
export function initialOf(account: AccountLike | null | undefined): string {
  const name = text(account?.name);
  return name ? name.charAt(0).toUpperCase() : "U";
}
