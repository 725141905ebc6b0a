"use client";

import { format, isSameDay, isSameMonth } from "date-fns";
import { Plus } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useState } from "react";
import { dateLocaleOf } from "@/features/event-details";
import { cn } from "@/lib/class-names";
import { monthWeeks } from "./calendar-range";
import { EventChip } from "./event-chip";
import { type CalendarViewProps, eventsOnDay } from "./view-props";

const shownPerDay = 3;

/** Weeks from Saturday to Friday; each day shows three chips and expands to all of them. */
export function MonthView({ shown, events, now, drag, onOpen, onAddOn }: CalendarViewProps) {
  const t = useTranslations("calendar");
  const locale = useLocale();
  const weeks = monthWeeks(shown);
  const [expanded, setExpanded] = useState<number | null>(null);
  const dayLocale = dateLocaleOf(locale);
  return (
    <div className="grid overflow-hidden rounded-xl border bg-card">
      <div className="grid grid-cols-7 border-b bg-muted/50">
        {(weeks[0] ?? []).map((day) => (
          <div
            key={day.getTime()}
            className="px-2 py-1.5 text-center text-xs font-semibold tracking-wide text-muted-foreground uppercase"
          >
            {/* Arabic's short day names are cut words ("خميـ"); its whole names fit the column. */}
            {format(day, locale === "ar" ? "EEEE" : "EEE", { locale: dayLocale })}
          </div>
        ))}
      </div>
      {weeks.map((week) => (
        <div key={week[0]?.getTime()} className="grid grid-cols-7 border-b last:border-b-0">
          {week.map((day) => {
            const key = day.getTime();
            const dayEvents = eventsOnDay(events, day);
            const open = expanded === key;
            const visible = open ? dayEvents : dayEvents.slice(0, shownPerDay);
            const hidden = dayEvents.length - shownPerDay;
            const dropKey = `${key}:`;
            return (
              <div
                key={key}
                data-drop-day={key}
                className={cn(
                  "group relative flex min-h-28 min-w-0 flex-col gap-1 border-e p-1.5 last:border-e-0",
                  !isSameMonth(day, shown) && "bg-muted/40 text-muted-foreground",
                  drag.over === dropKey && "bg-primary-soft ring-2 ring-primary ring-inset",
                )}
              >
                <div className="flex items-center justify-between">
                  <span
                    className={cn(
                      "flex size-6 items-center justify-center rounded-full text-xs font-medium tabular-nums",
                      isSameDay(day, now) && "bg-primary text-primary-foreground",
                    )}
                  >
                    {format(day, "d")}
                  </span>
                  <button
                    type="button"
                    onClick={() => onAddOn(day)}
                    aria-label={t("addOnDay", { date: format(day, "d MMMM yyyy", { locale: dayLocale }) })}
                    className="flex size-6 items-center justify-center rounded-md text-muted-foreground opacity-0 transition-opacity group-hover:opacity-100 hover:bg-accent hover:text-foreground focus-visible:opacity-100"
                  >
                    <Plus className="size-3.5" />
                  </button>
                </div>
                <div className={cn("grid gap-1", open && "max-h-48 overflow-y-auto pe-0.5")}>
                  {visible.map((event) => (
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
                {hidden > 0 ? (
                  <button
                    type="button"
                    onClick={() => setExpanded(open ? null : key)}
                    className="self-start rounded px-1 text-xs font-medium text-primary hover:underline"
                  >
                    {open ? t("showLess") : t("more", { count: hidden })}
                  </button>
                ) : null}
              </div>
            );
          })}
        </div>
      ))}
    </div>
  );
}
