import { z } from "zod";
import { attendanceAttachment } from "./calendar";
import { envelope, messageReply } from "./envelope";
import { operation } from "./operation";

/** Who can take part in a conversation. */
export const partyTypes = ["student", "teacher", "parent", "school"] as const;
export type PartyType = (typeof partyTypes)[number];

/** The filters of the conversation list: every party type, or all of them. */
export const contactFilters = ["all", ...partyTypes] as const;
export type ContactFilter = (typeof contactFilters)[number];

/** One side of a conversation. */
export const conversationParty = z.looseObject({
  _id: z.string(),
  name: z.string(),
  last: z.string().nullish(),
  profilePicture: z.string().nullish(),
  userType: z.string(),
});
export type ConversationParty = z.infer<typeof conversationParty>;

/** A message; a deleted one is only ever seen as a conversation's last message, without its text. */
export const inboxMessage = z.looseObject({
  _id: z.string(),
  owner: z.string(),
  content: z.string(),
  attachment: z.array(attendanceAttachment),
  relationship: z.string(),
  _creationTime: z.number(),
  editedAt: z.number().nullish(),
  isDeleted: z.boolean().nullish(),
});
export type InboxMessage = z.infer<typeof inboxMessage>;

/** A conversation between two users; its `_id` is the `relationship` of its messages. */
export const inboxContact = z.looseObject({
  _id: z.string(),
  userA: conversationParty,
  userB: conversationParty,
  lastMessage: inboxMessage.nullish(),
});
export type InboxContact = z.infer<typeof inboxContact>;

const paginationOpts = z.object({
  numItems: z.number().int().min(1).max(100),
  cursor: z.string().nullable(),
});

export const getContacts = operation({
  group: "inbox",
  name: "get-contacts",
  access: "school",
  // The search text, a colon and one of `contactFilters`: "ab:teacher", ":all".
  body: z.object({ paginationOpts, keyword: z.string() }),
  reply: envelope(
    z.object({ contacts: z.array(inboxContact), cursor: z.string().nullable(), isDone: z.boolean() }),
  ),
});

export const getMessages = operation({
  group: "inbox",
  name: "get-messages",
  access: "school",
  body: z.object({ contactId: z.string().min(1), paginationOpts }),
  // Each page oldest first; the cursor leads to older messages.
  reply: envelope(
    z.object({ messages: z.array(inboxMessage), cursor: z.string().nullable(), isDone: z.boolean() }),
  ),
});

export const sendMessage = operation({
  group: "inbox",
  name: "send-message",
  access: "school",
  body: z.object({
    messageData: z.object({
      content: z.string(),
      relationship: z.string().min(1),
      attachment: z.array(z.string()),
    }),
  }),
  reply: messageReply,
});

export const editMessage = operation({
  group: "inbox",
  name: "edit-message",
  access: "school",
  body: z.object({ messageId: z.string().min(1), messageData: z.object({ content: z.string() }) }),
  reply: messageReply,
});

export const deleteMessage = operation({
  group: "inbox",
  name: "delete-message",
  access: "school",
  body: z.object({ messageId: z.string().min(1) }),
  reply: messageReply,
});

/** The prefix of `targetUserId` that names a conversation rather than a user. */
export const contactIdPrefix = "contactId:";

/** The conversation with a user, begun if there is none yet; or, after `contactIdPrefix`, one by its id. */
export const getContactByUsers = operation({
  group: "common",
  name: "get-contact-by-users",
  access: "school",
  body: z.object({ targetUserId: z.string().min(1) }),
  reply: envelope(inboxContact),
});

export const inbox = [
  getContacts,
  getMessages,
  sendMessage,
  editMessage,
  deleteMessage,
  getContactByUsers,
] as const;
