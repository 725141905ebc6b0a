import {
  type ConversationParty,
  type InboxContact,
  type InboxMessage,
  inboxContact,
  inboxMessage,
  type PartyType,
  partyTypes,
} from "@kelto/contract";
import { fieldsOf } from "@/lib/records";

export type { ConversationParty, InboxContact, InboxMessage };

/** A message as a server or the live query sent it; undefined for anything that is not one. */
export function readMessage(value: unknown): InboxMessage | undefined {
  const fields = fieldsOf(value);
  const parsed = inboxMessage.safeParse({ content: "", attachment: [], ...fields });
  return parsed.success ? parsed.data : undefined;
}

export function readContact(value: unknown): InboxContact | undefined {
  const parsed = inboxContact.safeParse(value);
  if (!parsed.success) return undefined;
  const lastMessage = readMessage(fieldsOf(value).lastMessage);
  return { ...parsed.data, lastMessage: lastMessage ?? null };
}

export type Page<Row> = { rows: Row[]; cursor: string | null; isDone: boolean };

/** One page of a list reply: its rows under `field` (or `page`), the cursor and the done flag. */
export function readPage<Row>(
  response: unknown,
  field: "contacts" | "messages",
  read: (value: unknown) => Row | undefined,
): Page<Row> {
  const payload = fieldsOf(fieldsOf(response).payload);
  const list = Array.isArray(payload[field])
    ? payload[field]
    : Array.isArray(payload.page)
      ? payload.page
      : [];
  const rows = (list as unknown[]).flatMap((value) => {
    const row = read(value);
    return row === undefined ? [] : [row];
  });
  const cursor = typeof payload.cursor === "string" && payload.cursor !== "" ? payload.cursor : null;
  return { rows, cursor, isDone: payload.isDone === true || cursor === null };
}

/** The side of the conversation that is not the current user. */
export function otherParty(contact: InboxContact, userId: string): ConversationParty {
  return contact.userA._id === userId ? contact.userB : contact.userA;
}

export function displayName(party: ConversationParty): string {
  return party.last ? `${party.name} ${party.last}` : party.name;
}

export function initialOf(party: ConversationParty): string {
  return (Array.from(displayName(party).trim())[0] ?? "?").toLocaleUpperCase();
}

export function partyTypeOf(party: ConversationParty): PartyType | undefined {
  return partyTypes.find((type) => type === party.userType);
}
