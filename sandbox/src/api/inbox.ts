import {
  type ContactFilter,
  type ConversationParty,
  contactFilters,
  contactIdPrefix,
  type InboxContact,
  type InboxMessage,
} from "@kelto/contract";
import { and, asc, desc, eq, inArray, isNull } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import {
  type AccountRow,
  attachments,
  conversations,
  messages,
  type PersonRow,
  people,
} from "../database/schema";
import type { Locale } from "../messages";
import { publicUrl } from "../storage/object-names";
import type { Call, Reply, SchoolContext } from "./context";
import { cursorPage } from "./people-pages";

const texts = {
  conversationMissing: {
    en: "This conversation does not exist.",
    fr: "Cette conversation n'existe pas.",
    ar: "هذه المحادثة غير موجودة.",
  },
  userMissing: {
    en: "This user cannot be messaged from your school.",
    fr: "Cet utilisateur ne peut pas recevoir de messages de votre école.",
    ar: "لا يمكن مراسلة هذا المستخدم من مدرستك.",
  },
  messageMissing: {
    en: "This message does not exist or is not yours.",
    fr: "Ce message n'existe pas ou ne vous appartient pas.",
    ar: "هذه الرسالة غير موجودة أو ليست لك.",
  },
  messageEmpty: {
    en: "Write a message or attach a file.",
    fr: "Écrivez un message ou joignez un fichier.",
    ar: "اكتب رسالة أو أرفق ملفًا.",
  },
  attachmentMissing: {
    en: "An attachment of this message was not found.",
    fr: "Une pièce jointe de ce message est introuvable.",
    ar: "تعذر العثور على أحد مرفقات هذه الرسالة.",
  },
  sent: { en: "Message sent.", fr: "Message envoyé.", ar: "تم إرسال الرسالة." },
  edited: { en: "Message edited.", fr: "Message modifié.", ar: "تم تعديل الرسالة." },
  deleted: { en: "Message deleted.", fr: "Message supprimé.", ar: "تم حذف الرسالة." },
} as const satisfies Record<string, Record<Locale, string>>;

type TextKey = keyof typeof texts;

function refused(context: SchoolContext, key: TextKey) {
  return { status: "error", message: texts[key][context.locale] };
}

function done(context: SchoolContext, key: TextKey) {
  return { status: "success", message: texts[key][context.locale] };
}

/** The people a school can write to; staff members have no inbox. */
const messageableKinds = ["student", "teacher", "parent"] as const;

type ConversationRow = typeof conversations.$inferSelect;
type MessageRow = typeof messages.$inferSelect;

function schoolParty(account: AccountRow): ConversationParty {
  return {
    _id: account.id,
    name: account.name,
    last: account.last,
    profilePicture: account.profilePicture,
    userType: "school",
  };
}

function personParty(person: PersonRow): ConversationParty {
  return {
    _id: person.id,
    name: person.name,
    last: person.last,
    profilePicture: person.profilePicture,
    userType: person.kind,
  };
}

/** The attachment records of a message, in the order they were sent; a removed file is left out. */
function attachmentRecords(db: Queries, storageOrigin: string, schoolId: string, ids: readonly string[]) {
  if (ids.length === 0) return [];
  const found = new Map(
    db
      .select()
      .from(attachments)
      .where(and(eq(attachments.schoolId, schoolId), inArray(attachments.id, [...ids])))
      .all()
      .map((row) => [row.id, row]),
  );
  return ids.flatMap((id) => {
    const row = found.get(id);
    return row === undefined
      ? []
      : [
          {
            _id: row.id,
            url: publicUrl(storageOrigin, row.objectName),
            title: row.title,
            type: row.type,
            size: row.size,
          },
        ];
  });
}

/** A message as the interface reads it; the school writes as its account, the other side as the person. */
export function messageRecord(
  db: Queries,
  storageOrigin: string,
  school: AccountRow,
  conversation: ConversationRow,
  row: MessageRow,
): InboxMessage {
  const base = {
    _id: row.id,
    owner: row.fromSchool ? school.id : conversation.personId,
    relationship: conversation.id,
    _creationTime: row.createdAt,
    ...(row.editedAt === null ? {} : { editedAt: row.editedAt }),
  };
  // What was deleted is not sent again, not even as a preview.
  if (row.deletedAt !== null) return { ...base, content: "", attachment: [], isDeleted: true };
  return {
    ...base,
    content: row.content,
    attachment: attachmentRecords(db, storageOrigin, conversation.schoolId, row.attachments),
  };
}

/** The newest message of a conversation, deleted or not. */
function newestMessage(db: Queries, conversationId: string): MessageRow | undefined {
  return db
    .select()
    .from(messages)
    .where(eq(messages.conversationId, conversationId))
    .orderBy(desc(messages.createdAt), desc(messages.id))
    .limit(1)
    .get();
}

function contactRecord(
  context: SchoolContext,
  conversation: ConversationRow,
  person: PersonRow,
): InboxContact {
  const last = newestMessage(context.db, conversation.id);
  return {
    _id: conversation.id,
    userA: schoolParty(context.account),
    userB: personParty(person),
    ...(last === undefined
      ? {}
      : {
          lastMessage: messageRecord(
            context.db,
            context.origins.storage,
            context.account,
            conversation,
            last,
          ),
        }),
  };
}

function conversationOf(context: SchoolContext, id: string) {
  return context.db
    .select({ conversation: conversations, person: people })
    .from(conversations)
    .innerJoin(people, eq(people.id, conversations.personId))
    .where(and(eq(conversations.id, id), eq(conversations.schoolId, context.schoolId)))
    .get();
}

/** "ab:teacher" gives the search ab and the filter teacher; a missing or unknown filter is all. */
export function readKeyword(keyword: string): { search: string; filter: ContactFilter } {
  const colon = keyword.lastIndexOf(":");
  const search = (colon === -1 ? keyword : keyword.slice(0, colon)).trim().toLocaleLowerCase();
  const word = colon === -1 ? "all" : keyword.slice(colon + 1).trim();
  const filter = contactFilters.find((entry) => entry === word) ?? "all";
  return { search, filter };
}

function displayName(person: PersonRow): string {
  return `${person.name} ${person.last}`.toLocaleLowerCase();
}

export function getContacts({ body, context }: Call<"/inbox/get-contacts">): Reply<"/inbox/get-contacts"> {
  const { search, filter } = readKeyword(body.keyword);
  if (filter === "school") {
    // The sandbox's conversations are all with the school's own people.
    return { status: "success", payload: { contacts: [], cursor: null, isDone: true } };
  }
  const rows = context.db
    .select({ conversation: conversations, person: people })
    .from(conversations)
    .innerJoin(people, eq(people.id, conversations.personId))
    .where(
      and(
        eq(conversations.schoolId, context.schoolId),
        filter === "all" ? undefined : eq(people.kind, filter),
      ),
    )
    .all()
    .filter((row) => search === "" || displayName(row.person).includes(search))
    .map((row) => {
      const last = newestMessage(context.db, row.conversation.id);
      // Ordered by their newest message, conversations without one last.
      return { ...row, id: row.conversation.id, createdAt: last?.createdAt ?? Number.MIN_SAFE_INTEGER };
    })
    .sort((a, b) => b.createdAt - a.createdAt || (a.id < b.id ? 1 : a.id > b.id ? -1 : 0));
  const page = cursorPage(rows, body.paginationOpts, context.locale);
  if ("error" in page) return { status: "error", message: page.error };
  return {
    status: "success",
    payload: {
      contacts: page.page.map((row) => contactRecord(context, row.conversation, row.person)),
      cursor: page.cursor,
      isDone: page.cursor === null,
    },
  };
}

export function getMessages({ body, context }: Call<"/inbox/get-messages">): Reply<"/inbox/get-messages"> {
  const found = conversationOf(context, body.contactId);
  if (found === undefined) return refused(context, "conversationMissing");
  const rows = context.db
    .select()
    .from(messages)
    .where(and(eq(messages.conversationId, found.conversation.id), isNull(messages.deletedAt)))
    .orderBy(desc(messages.createdAt), desc(messages.id))
    .all();
  const page = cursorPage(rows, body.paginationOpts, context.locale);
  if ("error" in page) return { status: "error", message: page.error };
  return {
    status: "success",
    payload: {
      messages: page.page
        .map((row) =>
          messageRecord(context.db, context.origins.storage, context.account, found.conversation, row),
        )
        .reverse(),
      cursor: page.cursor,
      isDone: page.cursor === null,
    },
  };
}

export function sendMessage({ body, context }: Call<"/inbox/send-message">): Reply<"/inbox/send-message"> {
  const { content, relationship, attachment } = body.messageData;
  const found = conversationOf(context, relationship);
  if (found === undefined) return refused(context, "conversationMissing");
  const text = content.trim();
  if (text === "" && attachment.length === 0) return refused(context, "messageEmpty");
  const owned = attachmentRecords(context.db, context.origins.storage, context.schoolId, attachment);
  if (owned.length !== new Set(attachment).size) return refused(context, "attachmentMissing");
  context.db
    .insert(messages)
    .values({
      id: newId(),
      schoolId: context.schoolId,
      conversationId: found.conversation.id,
      fromSchool: true,
      content: text,
      attachments: attachment,
      createdAt: context.now(),
      editedAt: null,
      deletedAt: null,
    })
    .run();
  context.changes.tell({
    kind: "message",
    schoolId: context.schoolId,
    conversationId: found.conversation.id,
  });
  return done(context, "sent");
}

/** A message the school wrote and has not deleted. */
function ownMessage(context: SchoolContext, id: string) {
  return context.db
    .select()
    .from(messages)
    .where(
      and(
        eq(messages.id, id),
        eq(messages.schoolId, context.schoolId),
        eq(messages.fromSchool, true),
        isNull(messages.deletedAt),
      ),
    )
    .get();
}

export function editMessage({ body, context }: Call<"/inbox/edit-message">): Reply<"/inbox/edit-message"> {
  const message = ownMessage(context, body.messageId);
  if (message === undefined) return refused(context, "messageMissing");
  const text = body.messageData.content.trim();
  if (text === "" && message.attachments.length === 0) return refused(context, "messageEmpty");
  context.db
    .update(messages)
    .set({ content: text, editedAt: context.now() })
    .where(eq(messages.id, message.id))
    .run();
  context.changes.tell({
    kind: "message",
    schoolId: context.schoolId,
    conversationId: message.conversationId,
  });
  return done(context, "edited");
}

export function deleteMessage({
  body,
  context,
}: Call<"/inbox/delete-message">): Reply<"/inbox/delete-message"> {
  const message = ownMessage(context, body.messageId);
  if (message === undefined) return refused(context, "messageMissing");
  context.db.update(messages).set({ deletedAt: context.now() }).where(eq(messages.id, message.id)).run();
  context.changes.tell({
    kind: "message",
    schoolId: context.schoolId,
    conversationId: message.conversationId,
  });
  return done(context, "deleted");
}

function messageablePerson(context: SchoolContext, id: string): PersonRow | undefined {
  return context.db
    .select()
    .from(people)
    .where(
      and(
        eq(people.id, id),
        eq(people.schoolId, context.schoolId),
        inArray(people.kind, [...messageableKinds]),
        isNull(people.leftAt),
      ),
    )
    .get();
}

export function getContactByUsers({
  body,
  context,
}: Call<"/common/get-contact-by-users">): Reply<"/common/get-contact-by-users"> {
  const target = body.targetUserId;
  if (target.startsWith(contactIdPrefix)) {
    const found = conversationOf(context, target.slice(contactIdPrefix.length));
    if (found === undefined) return refused(context, "conversationMissing");
    return { status: "success", payload: contactRecord(context, found.conversation, found.person) };
  }
  const person = messageablePerson(context, target);
  if (person === undefined) return refused(context, "userMissing");
  const existing = context.db
    .select()
    .from(conversations)
    .where(and(eq(conversations.schoolId, context.schoolId), eq(conversations.personId, person.id)))
    .orderBy(asc(conversations.createdAt))
    .get();
  const conversation = existing ?? {
    id: newId(),
    schoolId: context.schoolId,
    personId: person.id,
    createdAt: context.now(),
  };
  if (existing === undefined) context.db.insert(conversations).values(conversation).run();
  return { status: "success", payload: contactRecord(context, conversation, person) };
}
