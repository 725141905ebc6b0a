import { and, desc, eq, lt, or, sql } from "drizzle-orm";
import { notificationReads, notifications } from "../database/schema";
import type { Call, Reply } from "./context";
import { containing } from "./person-search";
import { schoolTexts } from "./school-texts";

interface Position {
  createdAt: number;
  id: string;
}

/** The cursor hands the next page's start back to the client: the last row's time and id. */
export function encodeCursor(position: Position): string {
  return Buffer.from(JSON.stringify([position.createdAt, position.id])).toString("base64url");
}

export function decodeCursor(cursor: string): Position | undefined {
  try {
    const parsed: unknown = JSON.parse(Buffer.from(cursor, "base64url").toString("utf8"));
    if (Array.isArray(parsed) && Number.isSafeInteger(parsed[0]) && typeof parsed[1] === "string") {
      return { createdAt: parsed[0] as number, id: parsed[1] };
    }
  } catch {
    // Not one of ours.
  }
  return undefined;
}

/** The title and body in every language, without the JSON around them, so that keys are never found. */
const searchableText = sql.join(
  (["en", "fr", "ar"] as const).flatMap((locale) => [
    sql`coalesce(json_extract(${notifications.title}, ${`$.${locale}`}), '')`,
    sql`coalesce(json_extract(${notifications.body}, ${`$.${locale}`}), '')`,
  ]),
  sql` || char(10) || `,
);

export function getNotifications({
  body,
  context,
}: Call<"/common/get-notifications">): Reply<"/common/get-notifications"> {
  const { filter, keyword, pagination } = body;
  let after: Position | undefined;
  if (pagination.cursor !== null) {
    after = decodeCursor(pagination.cursor);
    if (after === undefined) return { status: "error", message: schoolTexts.cursorInvalid(context.locale) };
  }
  const words = keyword.trim();
  const rows = context.db
    .select()
    .from(notifications)
    .where(
      and(
        eq(notifications.schoolId, context.schoolId),
        filter === "" ? undefined : eq(notifications.type, filter),
        words === "" ? undefined : sql`${searchableText} like ${containing(words)} escape '\\'`,
        after === undefined
          ? undefined
          : or(
              lt(notifications.createdAt, after.createdAt),
              and(eq(notifications.createdAt, after.createdAt), lt(notifications.id, after.id)),
            ),
      ),
    )
    .orderBy(desc(notifications.createdAt), desc(notifications.id))
    .limit(pagination.numItems + 1)
    .all();
  const page = rows.slice(0, pagination.numItems);
  const last = page.at(-1);
  const isDone = rows.length <= pagination.numItems;
  const read = context.db
    .select({ lastReadAt: notificationReads.lastReadAt })
    .from(notificationReads)
    .where(eq(notificationReads.schoolId, context.schoolId))
    .get();
  return {
    status: "success",
    payload: {
      notifications: page.map((row) => ({
        _id: row.id,
        type: row.type,
        isRead: row.isRead,
        content: { title: row.title, body: row.body },
        _creationTime: row.createdAt,
        payload: row.payload,
      })),
      cursor: isDone || last === undefined ? null : encodeCursor(last),
      isDone,
      lastRead: { lastReadAt: read?.lastReadAt ?? context.now() },
    },
  };
}
