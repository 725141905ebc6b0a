/** The bell's panel shows the newest few; the notifications page shows the rest. */
export const bellLimit = 5;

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
 * The rows of a "/common/get-notifications" payload, at most `bellLimit` of them. A server
 * may leave out any field: a row without an id or a type is still shown, never a crash.
 */
export function readNotificationRows(payload: unknown, locale: string): NotificationRow[] {
  const list = fieldsOf(payload)?.notifications;
  if (!Array.isArray(list)) return [];
  return list.slice(0, bellLimit).flatMap((entry, index) => {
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
