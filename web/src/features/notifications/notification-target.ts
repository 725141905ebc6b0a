import { type CalendarEvent, calendarEvent, type Receipt, receipt } from "@kelto/contract";

/** What opening a notification shows: the object it is about, or the inbox. */
export type NotificationTarget =
  | { kind: "event"; event: CalendarEvent }
  | { kind: "receipt"; receipt: Receipt }
  | { kind: "justification"; eventId: string; studentId: string; studentName: string }
  | { kind: "inbox" };

type Fields = Record<string, unknown>;

function fieldsOf(value: unknown): Fields | undefined {
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Fields) : undefined;
}

const textOf = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;

const idOf = (value: unknown): string | undefined => textOf(fieldsOf(value)?._id) ?? textOf(value);

function nameOf(person: unknown): string {
  const fields = fieldsOf(person);
  return [textOf(fields?.name), textOf(fields?.last)].filter(Boolean).join(" ").trim();
}

/**
 * The target of a notification of `type` with `payload`, or null when it opens nothing: an
 * advertisement, an unknown type, a payload without the object, or one this screen cannot show.
 */
export function notificationTarget(type: string, payload: unknown): NotificationTarget | null {
  const fields = fieldsOf(payload) ?? {};
  switch (type) {
    case "event":
    case "attendance": {
      const event = calendarEvent.safeParse(fields.event);
      return event.success ? { kind: "event", event: event.data } : null;
    }
    case "payment": {
      const shown = receipt.safeParse(fields.receipt ?? fields.payment);
      return shown.success ? { kind: "receipt", receipt: shown.data } : null;
    }
    case "request": {
      const attendance = fieldsOf(fields.attendance);
      const eventId = idOf(fields.event) ?? textOf(fields.eventId) ?? idOf(attendance?.event);
      const studentId =
        idOf(fields.student) ??
        textOf(fields.studentId) ??
        textOf(fields.userId) ??
        idOf(attendance?.student);
      if (eventId === undefined || studentId === undefined) return null;
      const studentName = nameOf(fields.student) || nameOf(attendance?.student);
      return { kind: "justification", eventId, studentId, studentName };
    }
    case "inbox":
      return { kind: "inbox" };
    default:
      return null;
  }
}
