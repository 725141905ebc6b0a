import { eq } from "drizzle-orm";
import type { Queries } from "../database/open";
import { accounts } from "../database/schema";

/** A free user name made from the account's name: "Centre Tafat" gives "centretafat", then "centretafat2". */
export function freeUsername(db: Queries, name: string, last: string | null): string {
  const base =
    `${name}${last ?? ""}`
      .normalize("NFD")
      .replace(/\p{Mn}/gu, "")
      .toLowerCase()
      .replace(/[^a-z0-9]/g, "")
      .slice(0, 24) || "kelto";
  const taken = (candidate: string) =>
    db.select({ id: accounts.id }).from(accounts).where(eq(accounts.username, candidate)).get() !== undefined;
  let candidate = base;
  for (let suffix = 2; taken(candidate); suffix += 1) candidate = `${base}${suffix}`;
  return candidate;
}
