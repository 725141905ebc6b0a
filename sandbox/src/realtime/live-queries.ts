import { and, desc, eq, isNull, or } from "drizzle-orm";
import { attachmentRecords } from "../api/calendar";
import { linkedSchool, messageOwner } from "../api/inbox";
import type { Queries } from "../database/open";
import { accounts, conversations, messages, people } from "../database/schema";
import type { Change } from "./change-feed";
import type { Presence } from "./presence";
import type { JsonValue } from "./protocol";
import type { QueryOutcome } from "./sync-session";

/** Whom a realtime connection is signed in as: the account of its bearer token. */
export interface RealtimeIdentity {
  accountId: string;
  /** The school whose data the account sees; null for an account that has none. */
  schoolId: string | null;
}

export const liveQueryPaths = {
  newMessage: "inbox:getNewMessage",
  onlineStatus: "common:getUserOnlineStatus",
} as const;

interface QueryServices {
  db: Queries;
  presence: Presence;
}

const isRecord = (value: JsonValue): value is { [key: string]: JsonValue } =>
  typeof value === "object" && value !== null && !Array.isArray(value);

function textArguments<Name extends string>(
  args: JsonValue,
  names: readonly Name[],
): Record<Name, string> | string {
  if (!isRecord(args)) return "The arguments must be an object.";
  const read = {} as Record<Name, string>;
  for (const name of names) {
    const value = args[name];
    if (typeof value !== "string") return `The argument ${name} must be a string.`;
    read[name] = value;
  }
  return read;
}

/** The newest message of a conversation the school takes part in, shaped as the inbox lists messages. */
function newestMessage(db: Queries, schoolId: string, conversationId: string): JsonValue {
  const conversation = db
    .select()
    .from(conversations)
    .where(
      and(
        eq(conversations.id, conversationId),
        or(eq(conversations.schoolId, schoolId), eq(conversations.partnerSchoolId, schoolId)),
      ),
    )
    .get();
  if (conversation === undefined) return null;
  const row = db
    .select()
    .from(messages)
    .where(and(eq(messages.conversationId, conversation.id), isNull(messages.deletedAt)))
    .orderBy(desc(messages.createdAt), desc(messages.id))
    .limit(1)
    .get();
  if (row === undefined) return null;
  const message: { [key: string]: JsonValue } = {
    _id: row.id,
    owner: messageOwner(db, conversation, row),
    content: row.content,
    attachment: attachmentRecords(db, row.authorSchoolId ?? conversation.schoolId, row.attachments).map(
      (record): JsonValue =>
        typeof record === "string"
          ? record
          : {
              _id: record._id ?? record.url,
              url: record.url,
              title: record.title ?? "",
              type: record.type ?? "document",
              size: record.size ?? null,
            },
    ),
    relationship: conversation.id,
    _creationTime: row.createdAt,
  };
  if (row.editedAt !== null) message.editedAt = row.editedAt;
  return message;
}

function onlineStatus(db: Queries, presence: Presence, schoolId: string, userId: string): JsonValue {
  const person = db
    .select({ id: people.id })
    .from(people)
    .where(and(eq(people.id, userId), eq(people.schoolId, schoolId)))
    .get();
  if (person !== undefined) return { ...presence.status(userId, "person") };
  const account = db
    .select({ id: accounts.id })
    .from(accounts)
    .where(and(eq(accounts.id, userId), eq(accounts.schoolId, schoolId)))
    .get();
  if (account !== undefined) return { ...presence.status(userId, "account") };
  // A school it can write to, as its branch or the school it is a branch of.
  if (linkedSchool(db, schoolId, userId) !== undefined) return { ...presence.status(userId, "account") };
  // Someone else outside the school: nothing is told about them.
  return { isOnline: false, lastSeen: null };
}

/** Runs one of the two live queries for the signed-in account; every other name fails as unknown. */
export function runLiveQuery(
  services: QueryServices,
  udfPath: string,
  args: JsonValue,
  identity: RealtimeIdentity | null,
): QueryOutcome {
  const known = udfPath === liveQueryPaths.newMessage || udfPath === liveQueryPaths.onlineStatus;
  if (!known) return { error: `Could not find public function for '${udfPath}'.` };
  if (identity === null) return { error: "Not signed in: live queries need the bearer token." };
  if (identity.schoolId === null) return { error: "Live queries answer for school accounts only." };
  if (udfPath === liveQueryPaths.newMessage) {
    const read = textArguments(args, ["contactId", "userId"] as const);
    if (typeof read === "string") return { error: read };
    if (read.userId !== identity.accountId) return { error: "The userId is not the signed-in account." };
    return { value: newestMessage(services.db, identity.schoolId, read.contactId) };
  }
  const read = textArguments(args, ["targetUserId"] as const);
  if (typeof read === "string") return { error: read };
  return { value: onlineStatus(services.db, services.presence, identity.schoolId, read.targetUserId) };
}

/** Whether a change can alter what a subscribed query answers. */
export function touches(change: Change, udfPath: string, args: JsonValue): boolean {
  if (!isRecord(args)) return false;
  if (change.kind === "message")
    return udfPath === liveQueryPaths.newMessage && args.contactId === change.conversationId;
  return udfPath === liveQueryPaths.onlineStatus && args.targetUserId === change.userId;
}
