import type { SessionRecord } from "../session";

/** The school's lines on every printout and card, always from the "currentAccount" record. */
export type SchoolLines = { name: string; email: string; phone: string; location: string };

function text(value: unknown): string {
  return typeof value === "string" ? value.trim() : "";
}

export function schoolLinesOf(session: SessionRecord | null | undefined): SchoolLines {
  const commune = text(session?.location?.commune);
  const wilaya = text(session?.location?.wilaya);
  return {
    name: text(session?.name),
    email: text(session?.email),
    phone: text(session?.phone) || text(session?.phoneNumber),
    location: wilaya === "" ? commune : commune === "" ? wilaya : `${commune} - ${wilaya}`,
  };
}
