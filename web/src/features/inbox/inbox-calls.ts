import {
  type ContactFilter,
  contactIdPrefix,
  deleteMessage,
  editMessage,
  getContactByUsers,
  getContacts,
  getMessages,
  sendMessage,
} from "@kelto/contract";
import type { AppLocale } from "@/lib/app-config";
import { request } from "@/lib/request";
import {
  type InboxContact,
  type InboxMessage,
  type Page,
  readContact,
  readMessage,
  readPage,
} from "./inbox-records";

export const firstContactsPage = 10;
export const furtherContactsPage = 20;
export const messagesPage = 30;

/** Calls an operation; anything but a "success" reply rejects, with the reply's message when it has one. */
async function succeeded(path: string, body: unknown, locale: AppLocale): Promise<unknown> {
  const { response } = await request(path, body, { locale, skipDebounce: true });
  const reply =
    typeof response === "object" && response !== null ? (response as Record<string, unknown>) : {};
  if (reply.status !== "success") throw new Error(typeof reply.message === "string" ? reply.message : "");
  return response;
}

/** The search text, a colon and the filter: "ab:teacher", ":all". */
export function contactKeyword(search: string, filter: ContactFilter): string {
  return `${search}:${filter}`;
}

export async function fetchContacts(
  search: string,
  filter: ContactFilter,
  cursor: string | null,
  locale: AppLocale,
): Promise<Page<InboxContact>> {
  const response = await succeeded(
    getContacts.path,
    {
      paginationOpts: { numItems: cursor === null ? firstContactsPage : furtherContactsPage, cursor },
      keyword: contactKeyword(search, filter),
    },
    locale,
  );
  return readPage(response, "contacts", readContact);
}

export async function fetchMessages(
  contactId: string,
  cursor: string | null,
  locale: AppLocale,
): Promise<Page<InboxMessage>> {
  const response = await succeeded(
    getMessages.path,
    { contactId, paginationOpts: { numItems: messagesPage, cursor } },
    locale,
  );
  return readPage(response, "messages", readMessage);
}

/** The conversation with a user (begun if need be), or one by its id. */
export async function fetchContact(
  target: { userId: string } | { contactId: string },
  locale: AppLocale,
): Promise<InboxContact> {
  const targetUserId = "userId" in target ? target.userId : `${contactIdPrefix}${target.contactId}`;
  const response = await succeeded(getContactByUsers.path, { targetUserId }, locale);
  const contact = readContact((response as { payload?: unknown }).payload);
  if (contact === undefined) throw new Error("");
  return contact;
}

export async function postMessage(
  message: { content: string; relationship: string; attachment: string[] },
  locale: AppLocale,
): Promise<void> {
  await succeeded(sendMessage.path, { messageData: message }, locale);
}

export async function postEdit(messageId: string, content: string, locale: AppLocale): Promise<void> {
  await succeeded(editMessage.path, { messageId, messageData: { content } }, locale);
}

export async function postDelete(messageId: string, locale: AppLocale): Promise<void> {
  await succeeded(deleteMessage.path, { messageId }, locale);
}
