/** A person as the card operations take them: the students list, teachers and the creation page. */
export type CardUser = {
  name?: string;
  last?: string;
  email?: string;
  phoneNumber?: string;
  profilePicture?: string;
  cardKey?: unknown;
  username?: string;
  password?: string;
};

/** The role a card is printed for; its word shows in the badge and the document's title. */
export type CardRole = "student" | "teacher" | "parent" | "school";

export const qrPrefix = "vudivodu://QRScanner?cardKey=";

/**
 * The key on a person's card: their `cardKey` (or the `cardKey` inside it), trimmed; without one,
 * their name and e-mail joined by a dash, blanks as dashes, in lower case.
 */
export function resolveCardKey(user: CardUser): string {
  const stored = user.cardKey;
  const nested =
    typeof stored === "object" && stored !== null && "cardKey" in stored
      ? (stored as { cardKey: unknown }).cardKey
      : stored;
  const key = typeof nested === "string" ? nested.trim() : "";
  if (key !== "") return key;
  return `${user.name ?? ""}-${user.email ?? ""}`.replace(/\s+/g, "-").toLowerCase();
}

/** What the card's QR code holds, and what the attendance scanner reads: the key, unchanged. */
export function qrPayload(cardKey: string): string {
  return qrPrefix + cardKey;
}

export function fullName(user: CardUser): string {
  return [user.name, user.last].filter((part) => part !== undefined && part.trim() !== "").join(" ");
}

export function initials(user: CardUser): string {
  return `${(user.name ?? "").trim().charAt(0)}${(user.last ?? "").trim().charAt(0)}`.toUpperCase();
}
