import type { CalendarEvent } from "@kelto/contract";
import { format } from "date-fns";

/** How an event is drawn; a whole-day attendance event is its own kind whatever its type. */
export type EventKind =
  "dayBased" | "mark" | "session" | "payment" | "semester" | "homework" | "canteen" | "other";

export function eventKind(event: CalendarEvent): EventKind {
  if (event.isDayBased) return "dayBased";
  switch (event.type) {
    case "mark":
    case "session":
    case "payment":
    case "semester":
    case "homework":
      return event.type;
    case "canteen":
    case "cantine":
      return "canteen";
    default:
      return "other";
  }
}

/** Text on background, the same in the calendar, its printout and the details dialog. */
export const kindColours: Record<EventKind, { text: string; background: string }> = {
  dayBased: { text: "#6D28D9", background: "#EDE9FE" },
  mark: { text: "#92400E", background: "#FEF3C7" },
  session: { text: "#065F46", background: "#D1FAE5" },
  payment: { text: "#991B1B", background: "#FEE2E2" },
  semester: { text: "#1E40AF", background: "#DBEAFE" },
  homework: { text: "#374151", background: "#F3F4F6" },
  canteen: { text: "#C2410C", background: "#FFEDD5" },
  other: { text: "#3730A3", background: "#EEF2FF" },
};

/** The catalogue key (under `eventTypes`) of a kind's fallback title in the calendar. */
export const chipFallback: Record<
  EventKind,
  "attendanceDay" | "mark" | "session" | "payment" | "semester" | "homework" | "canteen"
> = {
  dayBased: "attendanceDay",
  mark: "mark",
  session: "session",
  payment: "payment",
  semester: "semester",
  homework: "homework",
  canteen: "canteen",
  other: "session",
};

/** The same for the details dialog, which names marks "Exam" and unknown kinds "Event". */
export const dialogFallback: Record<
  EventKind,
  "attendanceDay" | "exam" | "session" | "payment" | "semester" | "homework" | "canteen" | "event"
> = {
  dayBased: "attendanceDay",
  mark: "exam",
  session: "session",
  payment: "payment",
  semester: "semester",
  homework: "homework",
  canteen: "canteen",
  other: "event",
};

const firstText = (...candidates: unknown[]): string | null => {
  for (const candidate of candidates) {
    if (typeof candidate === "string" && candidate.trim() !== "") return candidate.trim();
    if (typeof candidate === "number" && Number.isFinite(candidate)) return String(candidate);
  }
  return null;
};

/** The chip's own title, or null when the kind's fallback stands. */
export function chipTitle(event: CalendarEvent): string | null {
  switch (eventKind(event)) {
    case "dayBased":
      return firstText(event.classroom?.title);
    case "mark":
      return firstText(event.mark?.title);
    case "session":
      return firstText(event.title, event.classroom?.title, event.description);
    case "payment":
      return firstText(event.receipt?.value);
    case "semester":
      return firstText(event.group?.title);
    case "homework":
      return firstText(event.classroom?.title);
    case "canteen":
      return firstText(event.cantine?.name);
    case "other":
      return firstText(event.title, event.description);
  }
}

/** The dialog's own title, or null for the fallback. */
export function dialogTitle(event: CalendarEvent): string | null {
  const kind = eventKind(event);
  if (kind === "other") return firstText(event.description);
  return chipTitle(event);
}

/**
 * The chip's second label: a word looked up among the sub-types (else shown as it is), or one of
 * the kind words.
 */
export function secondLabel(
  event: CalendarEvent,
):
  | { subType: string }
  | { word: "daily" | "mark" | "session" | "payment" | "semester" | "homework" | "canteen" | "custom" } {
  const kind = eventKind(event);
  const sub = firstText(event.subType);
  switch (kind) {
    case "dayBased":
      return { word: "daily" };
    case "mark": {
      const type = firstText(event.mark?.type);
      return type === null ? { word: "mark" } : { subType: type };
    }
    case "session":
    case "semester":
      return sub === null ? { word: kind } : { subType: sub };
    case "canteen": {
      const meal = firstText(event.cantine?.type);
      return meal === null ? { word: "canteen" } : { subType: meal };
    }
    case "payment":
    case "homework":
      return { word: kind };
    case "other":
      return { word: "custom" };
  }
}

/** A sub-type as the catalogue keys it: trimmed, lower-case, letters and digits, "_" for blanks and hyphens. */
export function normaliseWord(word: string): string {
  return word
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9 -]/g, "")
    .replace(/[ -]+/g, "_");
}

const clock = (instant: number) => format(instant, "HH:mm");

/** "All day", a start, or a start and an end joined by an en dash. */
export function timeLabel(event: CalendarEvent): { allDay: true } | { text: string } {
  const kind = eventKind(event);
  if (kind === "dayBased") return { allDay: true };
  if (kind === "homework") return { text: clock(event.post?.deadline ?? event.date) };
  if ((kind === "session" || kind === "canteen") && typeof event.endTime === "number") {
    return { text: `${clock(event.date)} – ${clock(event.endTime)}` };
  }
  return { text: clock(event.date) };
}

const personName = (person: { name?: string | null; last?: string | null } | null | undefined) =>
  firstText([person?.name, person?.last].filter((part) => part?.trim()).join(" "));

/** Who an event belongs to: the class's, group's or post's owner, or a receipt's value in dinars. */
export function ownerLine(event: CalendarEvent): { name: string } | { amount: number } | null {
  switch (eventKind(event)) {
    case "session": {
      const name = personName(event.classroom?.owner);
      return name === null ? null : { name };
    }
    case "semester": {
      const name = personName(event.group?.owner);
      return name === null ? null : { name };
    }
    case "homework": {
      const name = personName(event.post?.owner);
      return name === null ? null : { name };
    }
    case "payment":
      return typeof event.receipt?.value === "number" ? { amount: event.receipt.value } : null;
    default:
      return null;
  }
}

export const isOnlineEvent = (event: CalendarEvent) =>
  Boolean(event.isOnline || event.classroom?.isOnline || event.group?.isOnline);

export const isCancelled = (event: CalendarEvent) =>
  event.status === "canceled" || event.status === "cancelled";

/** The teacher's shown name, or null. */
export const teacherName = (event: CalendarEvent) => personName(event.classroom?.teacher);

/** The event's class id for attendance: its class for a session, the mark's class for a mark. */
export function attendanceClassroomId(event: CalendarEvent): string | null {
  if (event.type === "mark") {
    const classroom = event.mark?.classroom;
    const id = typeof classroom === "string" ? classroom : classroom?._id;
    return id || event.classroom?._id || null;
  }
  return event.classroom?._id || null;
}

/** Session, mark and canteen events keep attendance; the rest show only their information. */
export const hasAttendance = (event: CalendarEvent) =>
  ["session", "mark", "cantine", "canteen"].includes(event.type);

export const isMeal = (event: CalendarEvent) => event.type === "canteen" || event.type === "cantine";

/** A place for the event: the class's location as text, else its full location, else its commune. */
export function placeOf(event: CalendarEvent): string | null {
  const location = event.classroom?.location;
  if (typeof location === "string") return firstText(location);
  return firstText(location?.fullLocation, location?.commune);
}

/** The meeting link: the event's own, else its class's. */
export const meetingLink = (event: CalendarEvent) => firstText(event.link, event.classroom?.link);
