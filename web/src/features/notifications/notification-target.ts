import { type CalendarEvent, calendarEvent, type Receipt, receipt } from "@kelto/contract";

/** What opening a notification shows: the object it is about, or the inbox. */
export type NotificationTarget =
  | { kind: "event"; event: CalendarEvent }
  | { kind: "receipt"; receipt: Receipt }
  | { kind: "justification"; eventId: string; studentId: string; studentName: string }
  | { kind: "post"; postId: string; classroomId: string }
  | { kind: "mark"; mark: NotifiedMark }
  | { kind: "inbox" };

/** A mark as a notification carries it: its id, and whatever else of it came along. */
export type NotifiedMark = {
  _id: string;
  title?: string | null;
  type?: string | null;
  coefficient?: number | null;
  maxValue?: number | null;
  date?: number | null;
};

type Fields = Record<string, unknown>;

function fieldsOf(value: unknown): Fields | undefined {
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Fields) : undefined;
}

const textOf = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;

const idOf = (value: unknown): string | undefined => textOf(fieldsOf(value)?._id) ?? textOf(value);

const numberOf = (value: unknown): number | undefined =>
  typeof value === "number" && Number.isFinite(value) ? value : undefined;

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
    case "post":
    case "comment":
    case "interaction": {
      const postId = idOf(fields.post);
      if (postId === undefined) return null;
      const classroomId = idOf(fieldsOf(fields.post)?.classroom) ?? idOf(fields.classroom) ?? "";
      return { kind: "post", postId, classroomId };
    }
    case "mark": {
      const mark = fieldsOf(fields.mark);
      const markId = idOf(fields.mark);
      if (markId === undefined) return null;
      return {
        kind: "mark",
        mark: {
          _id: markId,
          title: textOf(mark?.title) ?? null,
          type: textOf(mark?.type) ?? null,
          coefficient: numberOf(mark?.coefficient) ?? null,
          maxValue: numberOf(mark?.maxValue) ?? null,
          date: numberOf(mark?.date) ?? null,
        },
      };
    }
    case "inbox":
      return { kind: "inbox" };
    default:
      return null;
  }
}
