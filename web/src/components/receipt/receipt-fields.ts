import type { Receipt, ReceiptParty } from "@kelto/contract";

/** "#" and the first six characters of the id, in capitals: how a receipt is named on screen and paper. */
export function shortId(id: string): string {
  return `#${id.slice(0, 6).toUpperCase()}`;
}

/** Money a person paid the school; every other type is money going out. */
export function isMoneyIn(receipt: Pick<Receipt, "type">): boolean {
  return receipt.type === "broker";
}

const dash = "—";

/**
 * How the parties of a receipt read. On the payments page the platform's own company stands in for a
 * missing party; the profiles' histories show the record's name, else the name the receipt kept.
 */
export type PartyRule = "company" | "stored-names";

function recordName(party: Exclude<ReceiptParty, string>): string {
  return [party.name ?? "", party.last ?? ""].join(" ").trim();
}

/**
 * A party as text. Under the company rule a missing or empty party, and any that names the company
 * or reads "undefined" (a record the platform could not resolve), is the company's name.
 */
export function partyText(
  party: ReceiptParty | null | undefined,
  options: { rule: PartyRule; companyName: string; storedName?: string | null },
): string {
  if (options.rule === "stored-names") {
    const name = typeof party === "object" && party !== null ? recordName(party) : "";
    return name || options.storedName?.trim() || dash;
  }
  const text = (typeof party === "string" ? party.trim() : party ? recordName(party) : "") || dash;
  const lower = text.toLowerCase();
  return text === dash || lower.includes("undefined") || lower.includes("gumb sarl")
    ? options.companyName
    : text;
}

/** The instant of a receipt's date, or undefined when it cannot be read. */
export function receiptInstant(date: Receipt["date"]): number | undefined {
  const instant = typeof date === "number" ? date : Date.parse(date);
  return Number.isFinite(instant) ? instant : undefined;
}

const dayFormat = new Intl.DateTimeFormat("en-GB", { day: "2-digit", month: "short", year: "numeric" });
const timeFormat = new Intl.DateTimeFormat("en-US", { hour: "2-digit", minute: "2-digit", hour12: true });

/** "05 Mar 2026, 02:30 PM": the British day and the American clock, as receipts have always read. */
export function receiptDateTime(date: Receipt["date"]): string {
  const instant = receiptInstant(date);
  if (instant === undefined) return dash;
  return `${dayFormat.format(instant)}, ${timeFormat.format(instant)}`;
}

/** "05 Mar 2026": the day a printed list was made. */
export function printedDay(instant: number): string {
  return dayFormat.format(instant);
}

const dayMilliseconds = 86_400_000;

/**
 * The covered period in days. The platform sends days, but some receipts carry milliseconds: a figure
 * above 10,000 cannot be days.
 */
export function durationDays(duration: number): number {
  return duration > 10_000 ? Math.round(duration / dayMilliseconds) : duration;
}

/** The asset's title: the record's, or the asset string itself. */
export function assetTitle(asset: Receipt["assest"]): string {
  if (asset === null || asset === undefined) return "";
  return (typeof asset === "string" ? asset : (asset.title ?? "")).trim();
}

/** The state a receipt's colours and labels follow: anything the platform does not name has failed. */
export type ReceiptTone = "success" | "pending" | "failed";

export function receiptTone(status: string): ReceiptTone {
  return status === "success" || status === "pending" ? status : "failed";
}
