import type { InboxContact, InboxMessage } from "./inbox-records";

/** A message shown before the server has confirmed it carries this prefix and the time of sending. */
export const temporaryPrefix = "temp-";

export function isTemporary(message: InboxMessage): boolean {
  return message._id.startsWith(temporaryPrefix);
}

export function temporaryMessage(fields: {
  owner: string;
  content: string;
  attachment: InboxMessage["attachment"];
  relationship: string;
  now: number;
}): InboxMessage {
  return {
    _id: `${temporaryPrefix}${fields.now}`,
    owner: fields.owner,
    content: fields.content,
    attachment: fields.attachment,
    relationship: fields.relationship,
    _creationTime: fields.now,
  };
}

/** The conversations by their last message, newest first; those without one last, in their order. */
export function sortContacts(contacts: readonly InboxContact[]): InboxContact[] {
  const time = (contact: InboxContact) => contact.lastMessage?._creationTime ?? Number.NEGATIVE_INFINITY;
  return [...contacts].sort((a, b) => {
    const difference = time(b) - time(a);
    return Number.isNaN(difference) ? 0 : difference;
  });
}

function withLastMessage(
  contacts: readonly InboxContact[],
  contactId: string,
  lastMessage: InboxMessage | null,
): InboxContact[] {
  return sortContacts(
    contacts.map((contact) => (contact._id === contactId ? { ...contact, lastMessage } : contact)),
  );
}

/** What the page holds: the conversation list and the open conversation's messages, oldest first. */
export interface InboxLists {
  contacts: InboxContact[];
  messages: InboxMessage[];
}

/** A sent message shows at once, and becomes its conversation's last message. */
export function addTemporary(lists: InboxLists, temporary: InboxMessage): InboxLists {
  return {
    contacts: withLastMessage(lists.contacts, temporary.relationship, temporary),
    messages: [...lists.messages, temporary],
  };
}

/** A send the server refused leaves no trace: its message goes, and the last message is what it was. */
export function dropFailedSend(
  lists: InboxLists,
  temporary: InboxMessage,
  previousLast: InboxMessage | null,
): InboxLists {
  const contact = lists.contacts.find((entry) => entry._id === temporary.relationship);
  return {
    contacts:
      contact?.lastMessage?._id === temporary._id
        ? withLastMessage(lists.contacts, temporary.relationship, previousLast)
        : lists.contacts,
    messages: lists.messages.filter((message) => message._id !== temporary._id),
  };
}

/**
 * The live query's newest message of the open conversation. A message it gave before changes
 * nothing; a new one replaces the temporary messages, unless it is on screen already, and becomes
 * the conversation's last message either way.
 */
export function receiveLiveMessage(
  lists: InboxLists,
  message: InboxMessage,
  openContactId: string,
  lastLiveId: string | null,
): InboxLists {
  if (message._id === lastLiveId || message.relationship !== openContactId) return lists;
  const shown = message.isDeleted === true || lists.messages.some((entry) => entry._id === message._id);
  return {
    contacts: withLastMessage(lists.contacts, openContactId, message),
    messages: shown ? lists.messages : [...lists.messages.filter((entry) => !isTemporary(entry)), message],
  };
}

/** A reloaded first page replaces the list; the open conversation stays, at the head, if it left. */
export function reloadedContacts(page: readonly InboxContact[], open: InboxContact | null): InboxContact[] {
  if (open === null || page.some((contact) => contact._id === open._id)) return [...page];
  return [open, ...page];
}

/** A conversation at the head of the list, unless it is in it already. */
export function withContact(contacts: readonly InboxContact[], contact: InboxContact): InboxContact[] {
  return contacts.some((entry) => entry._id === contact._id) ? [...contacts] : [contact, ...contacts];
}

/** Rows of a further page after those on screen, each once. */
export function appendNew<Row extends { _id: string }>(shown: readonly Row[], more: readonly Row[]): Row[] {
  const ids = new Set(shown.map((row) => row._id));
  return [...shown, ...more.filter((row) => !ids.has(row._id))];
}

/** Older messages before those on screen, each once. */
export function prependOlder(shown: readonly InboxMessage[], older: readonly InboxMessage[]): InboxMessage[] {
  const ids = new Set(shown.map((message) => message._id));
  return [...older.filter((message) => !ids.has(message._id)), ...shown];
}

export function editedMessage(
  messages: readonly InboxMessage[],
  id: string,
  content: string,
  now: number,
): InboxMessage[] {
  return messages.map((message) => (message._id === id ? { ...message, content, editedAt: now } : message));
}
