"use client";

import { startOfDay } from "date-fns";
import { useTranslations } from "next-intl";
import { cn } from "@/lib/class-names";
import { EventChip } from "./event-chip";
import { type CalendarViewProps, eventsOnDay, startHour } from "./view-props";

/** The hours the day view has a row for: 8 to 19. */
export const dayHours = [8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19];

/** One row per hour of the shown day; events stand in the row of their start hour. */
export function DayView({ shown, events, drag, onOpen, onAddOn }: CalendarViewProps) {
  const t = useTranslations("calendar");
  const day = startOfDay(shown);
  const dayEvents = eventsOnDay(events, day);
  const key = day.getTime();
  const hourLabel = (hour: number) =>
    hour < 12
      ? t("hourAm", { hour, hour24: hour })
      : t("hourPm", { hour: hour === 12 ? 12 : hour - 12, hour24: hour });
  return (
    <div className="overflow-hidden rounded-xl border bg-card">
      {dayHours.map((hour) => {
        const dropKey = `${key}:${hour}`;
        const hourEvents = dayEvents.filter((event) => startHour(event) === hour);
        return (
          // biome-ignore lint/a11y/useKeyWithClickEvents: the hour's "add" is also offered by the toolbar's Add Event
          // biome-ignore lint/a11y/noStaticElementInteractions: a click on free space of the hour adds an event there
          <div
            key={hour}
            data-drop-day={key}
            data-drop-hour={hour}
            onClick={() => !drag.endsDrag() && onAddOn(day)}
            className={cn(
              "flex min-h-16 cursor-pointer border-b last:border-b-0 hover:bg-accent/40",
              drag.over === dropKey && "bg-primary-soft ring-2 ring-primary ring-inset",
            )}
          >
            <div className="w-20 shrink-0 border-e px-2 py-1.5 text-xs font-medium text-muted-foreground tabular-nums">
              {hourLabel(hour)}
            </div>
            <div className="grid flex-1 content-start gap-1 p-1.5 sm:grid-cols-2 lg:grid-cols-3">
              {hourEvents.map((event) => (
                <EventChip
                  key={event._id}
                  event={event}
                  onOpen={onOpen}
                  onDragStart={drag.start}
                  endsDrag={drag.endsDrag}
                  dragging={drag.dragged === event._id}
                />
              ))}
            </div>
          </div>
        );
      })}
    </div>
  );
}
