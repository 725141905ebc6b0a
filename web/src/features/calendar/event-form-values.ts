import type { BodyOf, CalendarEvent } from "@kelto/contract";
import { format } from "date-fns";
import { movedEnd } from "./calendar-range";

export type ChosenClassroom = { id: string; title: string };

/** What the new/edit dialog holds; dates and times as their inputs write them. */
export type EventFormValues = {
  classroom: ChosenClassroom | null;
  isOnline: boolean;
  link: string;
  description: string;
  /** "yyyy-MM-dd" */
  date: string;
  /** "HH:mm" */
  startTime: string;
  endTime: string;
};

export const descriptionLimit = 400;

const dayText = (instant: number | Date) => format(instant, "yyyy-MM-dd");
const clockText = (instant: number) => format(instant, "HH:mm");

/** A new event on a day: 09:00 to 10:00. */
export function valuesForDay(day: Date): EventFormValues {
  return {
    classroom: null,
    isOnline: false,
    link: "",
    description: "",
    date: dayText(day),
    startTime: "09:00",
    endTime: "10:00",
  };
}

/** An event as the edit dialog opens it; without an end it ends at its start until the user says otherwise. */
export function valuesOfEvent(event: CalendarEvent): EventFormValues {
  const classroom = event.classroom?._id
    ? { id: event.classroom._id, title: event.classroom.title ?? "" }
    : null;
  return {
    classroom,
    isOnline: Boolean(event.isOnline),
    link: event.link ?? "",
    description: event.description ?? "",
    date: dayText(event.date),
    startTime: clockText(event.date),
    endTime: clockText(typeof event.endTime === "number" ? event.endTime : event.date),
  };
}

const datePattern = /^(\d{4})-(\d{2})-(\d{2})$/;
const timePattern = /^([01]\d|2[0-3]):([0-5]\d)$/;

/** A local instant from a day and a clock time, or null when either cannot be read. */
export function instantOf(date: string, time: string): number | null {
  const day = datePattern.exec(date);
  const clock = timePattern.exec(time);
  if (day === null || clock === null) return null;
  const [year, month, dayOfMonth] = [Number(day[1]), Number(day[2]), Number(day[3])];
  const moment = new Date(year, month - 1, dayOfMonth, Number(clock[1]), Number(clock[2]), 0, 0);
  // 31 February and the like roll over into another day: refuse them.
  if (moment.getDate() !== dayOfMonth || moment.getMonth() !== month - 1) return null;
  return moment.getTime();
}

/** Start and end on the start date, or why they cannot be saved. */
export function timesOf(
  values: EventFormValues,
): { date: number; endTime: number } | { problem: "invalid" | "endBeforeStart" } {
  const date = instantOf(values.date, values.startTime);
  const endTime = instantOf(values.date, values.endTime);
  if (date === null || endTime === null) return { problem: "invalid" };
  if (endTime <= date) return { problem: "endBeforeStart" };
  return { date, endTime };
}

/** Save is offered once the times are set, an online event has its link, and the end follows the start. */
export function canSave(values: EventFormValues): boolean {
  if (values.date === "" || values.startTime === "" || values.endTime === "") return false;
  if (values.isOnline && values.link.trim() === "") return false;
  if (values.description.length > descriptionLimit) return false;
  return !("problem" in timesOf(values));
}

type EventData = BodyOf<"/attendance/update-event">["eventData"];

export function createBody(
  values: EventFormValues,
  times: { date: number; endTime: number },
): BodyOf<"/attendance/create-event"> {
  return {
    eventData: {
      type: "session",
      subType: "additional",
      description: values.description,
      ...times,
      classroom: values.classroom?.id ?? null,
      isOnline: values.isOnline,
      link: values.isOnline ? values.link.trim() : "",
    },
  };
}

export function updateBody(
  event: CalendarEvent,
  values: EventFormValues,
  times: { date: number; endTime: number },
): BodyOf<"/attendance/update-event"> {
  const status =
    event.status === "canceled" || event.status === "cancelled" || event.status === "updated"
      ? event.status
      : "updated";
  const eventData: EventData = {
    type: event.type,
    subType: event.subType || "additional",
    description: values.description,
    ...times,
    classroom: event.classroom?._id ?? null,
    isOnline: values.isOnline,
    link: values.isOnline ? values.link.trim() : "",
    status,
  };
  return { eventId: event._id, eventData };
}

const idOf = (reference: unknown): string | null => {
  if (typeof reference === "string" && reference !== "") return reference;
  if (typeof reference === "object" && reference !== null && "_id" in reference) {
    const id = (reference as { _id?: unknown })._id;
    return typeof id === "string" && id !== "" ? id : null;
  }
  return null;
};

/** A drag: the new start, its end moved by as much, and every reference the event carries. */
export function moveBody(event: CalendarEvent, newStart: number): BodyOf<"/attendance/update-event"> {
  return {
    eventId: event._id,
    eventData: {
      type: event.type,
      date: newStart,
      status: "updated",
      description: event.description ?? "",
      isOnline: Boolean(event.isOnline),
      link: event.link ?? "",
      subType: event.subType ?? null,
      endTime: movedEnd(event.date, event.endTime, newStart),
      classroom: idOf(event.classroom),
      mark: idOf(event.mark),
      receipt: idOf(event.receipt),
      group: idOf(event.group),
      post: idOf(event.post),
      classroomStudent: idOf(event.classroomStudent),
    },
  };
}
