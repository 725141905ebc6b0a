export type NotificationTone =
  "information" | "feature" | "error" | "success" | "warning" | "away" | "neutral";

const toneOfType: Readonly<Record<string, NotificationTone>> = {
  post: "information",
  comment: "feature",
  payment: "error",
  attendance: "success",
  mark: "warning",
  event: "away",
  inbox: "information",
  request: "feature",
  interaction: "success",
  advertise: "warning",
};

export type NotificationRow = {
  id: string;
  type: string;
  tone: NotificationTone;
  isRead: boolean;
  title: string;
  body: string;
  createdAt: number | null;
  payload: unknown;
};

type Fields = Record<string, unknown>;

/** A page of the notifications list: its rows, where the next page starts, and the last reading. */
export type NotificationPage = {
  rows: NotificationRow[];
  cursor: string | null;
  isDone: boolean;
  /** When the school last read its notifications; now when the server does not say. */
  lastReadAt: number;
};

export function readNotificationPage(payload: unknown, locale: string, now: number): NotificationPage {
  const fields = fieldsOf(payload);
  const lastRead = fieldsOf(fields?.lastRead)?.lastReadAt;
  return {
    rows: readNotificationRows(payload, locale),
    cursor: typeof fields?.cursor === "string" ? fields.cursor : null,
    isDone: fields?.isDone !== false,
    lastReadAt: typeof lastRead === "number" && Number.isFinite(lastRead) ? lastRead : now,
  };
}

/**
 * Where the "Last read" divider goes: after the row read at or after `lastReadAt` whose next row
 * is older than it. -1 when no row has such a neighbour.
 */
export function lastReadDividerAfter(rows: readonly NotificationRow[], lastReadAt: number): number {
  return rows.findIndex((row, index) => {
    const next = rows[index + 1];
    return (
      row.createdAt !== null &&
      next?.createdAt != null &&
      row.createdAt >= lastReadAt &&
      next.createdAt < lastReadAt
    );
  });
}

/** How old a notification is, in whole units rounded down; a week or more gives its date. */
export function ageOf(
  createdAt: number,
  now: number,
): { unit: "justNow" } | { unit: "minutes" | "hours" | "days"; count: number } | { unit: "date" } {
  const minutes = Math.floor(Math.max(0, now - createdAt) / 60_000);
  if (minutes < 1) return { unit: "justNow" };
  if (minutes < 60) return { unit: "minutes", count: minutes };
  if (minutes < 24 * 60) return { unit: "hours", count: Math.floor(minutes / 60) };
  if (minutes < 7 * 24 * 60) return { unit: "days", count: Math.floor(minutes / (24 * 60)) };
  return { unit: "date" };
}

function fieldsOf(value: unknown): Fields | undefined {
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Fields) : undefined;
}

/** A text of the notification's content in the locale, else in English; a bare text as it is. */
function localised(content: Fields | undefined, field: string, locale: string): string {
  const value = content?.[field];
  if (typeof value === "string") return value;
  const byLocale = fieldsOf(value);
  const text = byLocale?.[locale] ?? byLocale?.en;
  return typeof text === "string" ? text : "";
}

/**
 * The rows of a "/common/get-notifications" payload, at most `limit` of them. A server may leave
 * out any field: a row without an id or a type is still shown, never a crash.
 */
export function readNotificationRows(payload: unknown, locale: string, limit?: number): NotificationRow[] {
  const list = fieldsOf(payload)?.notifications;
  if (!Array.isArray(list)) return [];
  return list.slice(0, limit).flatMap((entry, index) => {
    const fields = fieldsOf(entry);
    if (!fields) return [];
    const type = typeof fields.type === "string" ? fields.type : "";
    const content = fieldsOf(fields.content);
    const createdAt = fields._creationTime;
    return [
      {
        id: typeof fields._id === "string" ? fields._id : `row-${index}`,
        type,
        tone: toneOfType[type] ?? "neutral",
        isRead: fields.isRead !== false,
        title: localised(content, "title", locale),
        body: localised(content, "body", locale),
        createdAt: typeof createdAt === "number" && Number.isFinite(createdAt) ? createdAt : null,
        payload: fields.payload,
      },
    ];
  });
}
