"use client";

import { format, isSameDay } from "date-fns";
import { useLocale } from "next-intl";
import { dateLocaleOf } from "@/features/event-details";
import { cn } from "@/lib/class-names";
import { daysOf, requestedRange } from "./calendar-range";
import { EventChip } from "./event-chip";
import { type CalendarViewProps, eventsOnDay, startHour } from "./view-props";

/** The hours the week grid has a column for: 8:00 to 16:00. */
export const weekHours = [8, 9, 10, 11, 12, 13, 14, 15, 16];

/** One row per day from Sunday to Saturday and one column per hour; events stand at their start. */
export function WeekView({ shown, events, now, drag, onOpen, onAddOn }: CalendarViewProps) {
  const locale = useLocale();
  const dayLocale = dateLocaleOf(locale);
  const days = daysOf(requestedRange("week", shown));
  return (
    <div className="overflow-x-auto rounded-xl border bg-card">
      <table className="w-full min-w-[56rem] table-fixed border-collapse text-sm">
        <thead>
          <tr className="bg-muted/50">
            <th className="w-28 border-b px-2 py-1.5" />
            {weekHours.map((hour) => (
              <th
                key={hour}
                scope="col"
                className="border-b border-s px-2 py-1.5 text-start text-xs font-medium text-muted-foreground tabular-nums"
                dir="ltr"
              >
                {`${hour}:00`}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {days.map((day) => {
            const dayEvents = eventsOnDay(events, day);
            const key = day.getTime();
            return (
              <tr key={key} className="border-b last:border-b-0">
                <th scope="row" className="p-0 align-top">
                  <button
                    type="button"
                    onClick={() => onAddOn(day)}
                    className={cn(
                      "flex w-full flex-col items-start px-2 py-1.5 text-start hover:bg-accent",
                      isSameDay(day, now) && "text-primary",
                    )}
                  >
                    <span className="text-xs text-muted-foreground">
                      {format(day, "EEEE", { locale: dayLocale })}
                    </span>
                    <span className="text-lg font-semibold tabular-nums">{format(day, "d")}</span>
                  </button>
                </th>
                {weekHours.map((hour) => {
                  const dropKey = `${key}:${hour}`;
                  return (
                    // biome-ignore lint/a11y/useKeyWithClickEvents: the day's button at the row's start adds by keyboard
                    <td
                      key={hour}
                      data-drop-day={key}
                      data-drop-hour={hour}
                      data-drop-keep-minutes="true"
                      onClick={() => !drag.endsDrag() && onAddOn(day)}
                      className={cn(
                        "h-20 cursor-pointer border-s p-1 align-top hover:bg-accent/40",
                        drag.over === dropKey && "bg-primary-soft ring-2 ring-primary ring-inset",
                      )}
                    >
                      <div className="grid gap-1">
                        {dayEvents
                          .filter((event) => startHour(event) === hour)
                          .map((event) => (
                            <EventChip
                              key={event._id}
                              event={event}
                              compact
                              onOpen={onOpen}
                              onDragStart={drag.start}
                              endsDrag={drag.endsDrag}
                              dragging={drag.dragged === event._id}
                            />
                          ))}
                      </div>
                    </td>
                  );
                })}
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
