import {
  type ContactFilter,
  type ConversationParty,
  contactFilters,
  contactIdPrefix,
  type InboxContact,
  type InboxMessage,
} from "@kelto/contract";
import { and, asc, desc, eq, inArray, isNull, or } from "drizzle-orm";
import { newId } from "../accounts/secret";
import type { Queries } from "../database/open";
import {
  type AccountRow,
  accounts,
  attachments,
  branches,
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

/** The other side of a conversation: one of the school's people, or a school linked to it. */
type Party = { person: PersonRow } | { school: AccountRow };

function schoolParty(account: AccountRow): ConversationParty {
  return {
    _id: account.id,
    name: account.name,
    last: account.last,
    profilePicture: account.profilePicture,
    userType: "school",
  };
}

function partyRecord(party: Party): ConversationParty {
  if ("school" in party) return schoolParty(party.school);
  const { person } = party;
  return {
    _id: person.id,
    name: person.name,
    last: person.last,
    profilePicture: person.profilePicture,
    userType: person.kind,
  };
}

/** The account a school signs in and writes with. */
export function schoolAccount(db: Queries, schoolId: string): AccountRow | undefined {
  return db
    .select()
    .from(accounts)
    .where(and(eq(accounts.schoolId, schoolId), eq(accounts.userType, "school")))
    .get();
}

/** Who wrote a message: the conversation's person, or the account of the school that wrote it. */
export function messageOwner(db: Queries, conversation: ConversationRow, row: MessageRow): string {
  if (row.authorSchoolId === null) return conversation.personId ?? "";
  return schoolAccount(db, row.authorSchoolId)?.id ?? "";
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

/** A message as the interface reads it; each school writes as its account, a person as themselves. */
export function messageRecord(
  db: Queries,
  storageOrigin: string,
  conversation: ConversationRow,
  row: MessageRow,
): InboxMessage {
  const base = {
    _id: row.id,
    owner: messageOwner(db, conversation, row),
    relationship: conversation.id,
    _creationTime: row.createdAt,
    ...(row.editedAt === null ? {} : { editedAt: row.editedAt }),
  };
  // What was deleted is not sent again, not even as a preview.
  if (row.deletedAt !== null) return { ...base, content: "", attachment: [], isDeleted: true };
  return {
    ...base,
    content: row.content,
    // Files belong to the school that sent them; a person's go through the conversation's school.
    attachment: attachmentRecords(
      db,
      storageOrigin,
      row.authorSchoolId ?? conversation.schoolId,
      row.attachments,
    ),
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

function contactRecord(context: SchoolContext, conversation: ConversationRow, party: Party): InboxContact {
  const last = newestMessage(context.db, conversation.id);
  return {
    _id: conversation.id,
    userA: schoolParty(context.account),
    userB: partyRecord(party),
    ...(last === undefined
      ? {}
      : { lastMessage: messageRecord(context.db, context.origins.storage, conversation, last) }),
  };
}

/** Whether the conversation is one the signed-in school takes part in. */
const takesPart = (schoolId: string) =>
  or(eq(conversations.schoolId, schoolId), eq(conversations.partnerSchoolId, schoolId));

/** The other side of one of the school's conversations; undefined once that side is gone. */
function partyOf(context: SchoolContext, conversation: ConversationRow): Party | undefined {
  if (conversation.personId !== null) {
    const person = context.db.select().from(people).where(eq(people.id, conversation.personId)).get();
    return person === undefined ? undefined : { person };
  }
  const other =
    conversation.schoolId === context.schoolId ? conversation.partnerSchoolId : conversation.schoolId;
  const account = other === null ? undefined : schoolAccount(context.db, other);
  return account === undefined ? undefined : { school: account };
}

function conversationOf(context: SchoolContext, id: string) {
  const conversation = context.db
    .select()
    .from(conversations)
    .where(and(eq(conversations.id, id), takesPart(context.schoolId)))
    .get();
  const party = conversation === undefined ? undefined : partyOf(context, conversation);
  return conversation === undefined || party === undefined ? undefined : { conversation, party };
}

/** "ab:teacher" gives the search ab and the filter teacher; a missing or unknown filter is all. */
export function readKeyword(keyword: string): { search: string; filter: ContactFilter } {
  const colon = keyword.lastIndexOf(":");
  const search = (colon === -1 ? keyword : keyword.slice(0, colon)).trim().toLocaleLowerCase();
  const word = colon === -1 ? "all" : keyword.slice(colon + 1).trim();
  const filter = contactFilters.find((entry) => entry === word) ?? "all";
  return { search, filter };
}

function displayName(party: ConversationParty): string {
  return `${party.name} ${party.last ?? ""}`.trim().toLocaleLowerCase();
}

/** The type of the other side, as the filters name it. */
const partyType = (party: Party): string => ("school" in party ? "school" : party.person.kind);

export function getContacts({ body, context }: Call<"/inbox/get-contacts">): Reply<"/inbox/get-contacts"> {
  const { search, filter } = readKeyword(body.keyword);
  const rows = context.db
    .select()
    .from(conversations)
    .where(takesPart(context.schoolId))
    .all()
    .flatMap((conversation) => {
      const party = partyOf(context, conversation);
      if (party === undefined) return [];
      if (filter !== "all" && partyType(party) !== filter) return [];
      if (search !== "" && !displayName(partyRecord(party)).includes(search)) return [];
      const last = newestMessage(context.db, conversation.id);
      // Ordered by their newest message, conversations without one last.
      return [
        { conversation, party, id: conversation.id, createdAt: last?.createdAt ?? Number.MIN_SAFE_INTEGER },
      ];
    })
    .sort((a, b) => b.createdAt - a.createdAt || (a.id < b.id ? 1 : a.id > b.id ? -1 : 0));
  const page = cursorPage(rows, body.paginationOpts, context.locale);
  if ("error" in page) return { status: "error", message: page.error };
  return {
    status: "success",
    payload: {
      contacts: page.page.map((row) => contactRecord(context, row.conversation, row.party)),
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
        .map((row) => messageRecord(context.db, context.origins.storage, found.conversation, row))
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
      // A message lives with its conversation; its author says which school wrote it.
      schoolId: found.conversation.schoolId,
      conversationId: found.conversation.id,
      authorSchoolId: context.schoolId,
      content: text,
      attachments: attachment,
      createdAt: context.now(),
      editedAt: null,
      deletedAt: null,
    })
    .run();
  context.changes.tell({
    kind: "message",
    schoolId: found.conversation.schoolId,
    conversationId: found.conversation.id,
  });
  return done(context, "sent");
}

/** A message the signed-in school wrote and has not deleted. */
function ownMessage(context: SchoolContext, id: string) {
  return context.db
    .select()
    .from(messages)
    .where(
      and(eq(messages.id, id), eq(messages.authorSchoolId, context.schoolId), isNull(messages.deletedAt)),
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
    schoolId: message.schoolId,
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
    schoolId: message.schoolId,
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

/** The account of a school linked to this one as its branch or as the school it is a branch of. */
export function linkedSchool(db: Queries, schoolId: string, accountId: string): AccountRow | undefined {
  const account = db
    .select()
    .from(accounts)
    .where(and(eq(accounts.id, accountId), eq(accounts.userType, "school")))
    .get();
  if (account?.schoolId == null || account.schoolId === schoolId) return undefined;
  const link = db
    .select({ id: branches.id })
    .from(branches)
    .where(
      or(
        and(eq(branches.ownerSchoolId, schoolId), eq(branches.branchSchoolId, account.schoolId)),
        and(eq(branches.ownerSchoolId, account.schoolId), eq(branches.branchSchoolId, schoolId)),
      ),
    )
    .get();
  return link === undefined ? undefined : account;
}

/** The conversation with a person or a linked school, found either way round or else begun. */
function conversationWith(
  context: SchoolContext,
  party: { personId: string } | { partnerSchoolId: string },
): ConversationRow {
  const existing = context.db
    .select()
    .from(conversations)
    .where(
      "personId" in party
        ? and(eq(conversations.schoolId, context.schoolId), eq(conversations.personId, party.personId))
        : or(
            and(
              eq(conversations.schoolId, context.schoolId),
              eq(conversations.partnerSchoolId, party.partnerSchoolId),
            ),
            and(
              eq(conversations.schoolId, party.partnerSchoolId),
              eq(conversations.partnerSchoolId, context.schoolId),
            ),
          ),
    )
    .orderBy(asc(conversations.createdAt))
    .get();
  if (existing !== undefined) return existing;
  const conversation: ConversationRow = {
    id: newId(),
    schoolId: context.schoolId,
    personId: "personId" in party ? party.personId : null,
    partnerSchoolId: "partnerSchoolId" in party ? party.partnerSchoolId : null,
    createdAt: context.now(),
  };
  context.db.insert(conversations).values(conversation).run();
  return conversation;
}

export function getContactByUsers({
  body,
  context,
}: Call<"/common/get-contact-by-users">): Reply<"/common/get-contact-by-users"> {
  const target = body.targetUserId;
  if (target.startsWith(contactIdPrefix)) {
    const found = conversationOf(context, target.slice(contactIdPrefix.length));
    if (found === undefined) return refused(context, "conversationMissing");
    return { status: "success", payload: contactRecord(context, found.conversation, found.party) };
  }
  const person = messageablePerson(context, target);
  if (person !== undefined) {
    const conversation = conversationWith(context, { personId: person.id });
    return { status: "success", payload: contactRecord(context, conversation, { person }) };
  }
  const school = linkedSchool(context.db, context.schoolId, target);
  if (school?.schoolId == null) return refused(context, "userMissing");
  const conversation = conversationWith(context, { partnerSchoolId: school.schoolId });
  return { status: "success", payload: contactRecord(context, conversation, { school }) };
}
