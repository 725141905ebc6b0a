// What the schedule's cards read of an event. The platform sends these records with any field
// missing or null, so each reading has its fallback.

export interface SchedulePerson {
  name?: string | null;
  last?: string | null;
  profilePicture?: string | null;
}

export type ScheduleLocation =
  string | { fullLocation?: string | null; commune?: string | null; wilaya?: string | null };

export interface ScheduleEvent {
  _id: string;
  type: string;
  subType?: string | null;
  date: number;
  endTime?: number | null;
  status?: string | null;
  isOnline?: boolean | null;
  link?: string | null;
  description?: string | null;
  classroom?: {
    title?: string | null;
    level?: string | null;
    location?: ScheduleLocation | null;
    teacher?: SchedulePerson | null;
  } | null;
  mark?: {
    title?: string | null;
    type?: string | null;
    coefficient?: number | null;
    maxValue?: number | null;
  } | null;
}

const filled = (text: string | null | undefined): text is string =>
  typeof text === "string" && text.trim() !== "";

/** The card's title, or the key of its fallback text ("exam" for a mark, "na" otherwise). */
export function eventTitle(event: ScheduleEvent): { text: string } | { fallback: "exam" | "na" } {
  if (event.type === "mark")
    return filled(event.mark?.title) ? { text: event.mark.title } : { fallback: "exam" };
  return filled(event.classroom?.title) ? { text: event.classroom.title } : { fallback: "na" };
}

export function isCancelled(event: ScheduleEvent): boolean {
  return event.status === "canceled" || event.status === "cancelled";
}

/** The meeting service a link names: Zoom, Google Meet, or a plain online session. */
export function meetingKind(link: string): "zoom" | "google_meet" | "online" {
  const address = link.toLowerCase();
  if (address.includes("zoom")) return "zoom";
  if (address.includes("meet")) return "google_meet";
  return "online";
}

/** Where an in-person session takes place, most precise first; undefined when nothing says. */
export function placeOf(location: ScheduleLocation | null | undefined): string | undefined {
  if (filled(location as string | null | undefined)) return (location as string).trim();
  if (typeof location !== "object" || location === null) return undefined;
  return [location.fullLocation, location.commune, location.wilaya].find(filled);
}

/** A teacher's picture, unless it is missing or a file of someone else's machine. */
export function teacherPicture(person: SchedulePerson | null | undefined): string | undefined {
  const picture = person?.profilePicture;
  if (!filled(picture) || picture.startsWith("file://")) return undefined;
  return picture;
}

export function personName(person: SchedulePerson): string {
  return [person.name, person.last].filter(filled).join(" ");
}
