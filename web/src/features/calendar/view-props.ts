import type { CalendarEvent } from "@kelto/contract";
import type { useChipDrag } from "./use-chip-drag";

/** What every grid of the calendar is given. */
export type CalendarViewProps = {
  shown: Date;
  events: readonly CalendarEvent[];
  now: Date;
  drag: ReturnType<typeof useChipDrag>;
  onOpen: (event: CalendarEvent) => void;
  onAddOn: (day: Date) => void;
};

/** The events starting on a day, in their order. */
export function eventsOnDay(events: readonly CalendarEvent[], day: Date): CalendarEvent[] {
  const start = day.getTime();
  const next = new Date(day);
  next.setDate(next.getDate() + 1);
  return events.filter((event) => event.date >= start && event.date < next.getTime());
}

export const startHour = (event: CalendarEvent) => new Date(event.date).getHours();
