"use client";

import type { CalendarEvent } from "@kelto/contract";
import { ArrowRight } from "lucide-react";
import { useFormatter, useTranslations } from "next-intl";
import { useState } from "react";
import { Button } from "@/components/ui/button";
import { Skeleton } from "@/components/ui/skeleton";
import { cn } from "@/lib/class-names";
import { localePath } from "@/lib/request";
import { DashboardSection } from "./dashboard-section";
import { localZone } from "./local-zone";
import { collapsedLimit, eventsOfDay, startOfDay, stripDays } from "./schedule-days";
import { ScheduleEventCard } from "./schedule-event-card";

export interface ScheduleWidgetProps {
  /** The moment the page was opened: today, for the strip and the request. */
  today: number;
  events: readonly CalendarEvent[];
  isPending: boolean;
  onOpenEvent: (event: CalendarEvent) => void;
  className?: string;
}

/** Today's sessions and exams, and those of the three days on either side. */
export function ScheduleWidget({ today, events, isPending, onOpenEvent, className }: ScheduleWidgetProps) {
  const t = useTranslations("dashboard");
  const format = useFormatter();
  const [selected, setSelected] = useState(() => startOfDay(today));
  const [expanded, setExpanded] = useState(false);
  const days = stripDays(today);
  const dayEvents = eventsOfDay(events, selected);
  const shown = expanded ? dayEvents : dayEvents.slice(0, collapsedLimit);

  return (
    <DashboardSection
      heading={t("schedule")}
      className={className}
      aria-busy={isPending}
      action={
        <Button variant="ghost" size="sm" asChild>
          <a href={localePath("/u/calendar/")}>
            {t("seeMore")}
            <ArrowRight className="rtl:rotate-180" aria-hidden />
          </a>
        </Button>
      }
    >
      {isPending ? (
        <Skeleton className="h-5 w-40" />
      ) : (
        <p className="text-sm text-muted-foreground">
          {format.dateTime(selected, { day: "numeric", month: "long", year: "numeric", timeZone: localZone })}
        </p>
      )}
      <fieldset className="grid grid-cols-7 gap-1" aria-label={t("scheduleDays")}>
        {days.map((day) => {
          const isSelected = day === selected;
          return (
            <button
              key={day}
              type="button"
              aria-pressed={isSelected}
              onClick={() => {
                setSelected(day);
                setExpanded(false);
              }}
              className={cn(
                "flex min-w-0 flex-col items-center gap-0.5 rounded-lg py-1.5 text-xs transition-colors focus-visible:outline-2 focus-visible:outline-ring",
                isSelected ? "bg-primary text-primary-foreground" : "hover:bg-accent",
                day === startOfDay(today) && !isSelected && "text-primary",
              )}
            >
              {/* Arabic short names are whole words: in a narrow strip they end in an ellipsis, not on a neighbour. */}
              <span className={cn("max-w-full truncate px-0.5", !isSelected && "text-muted-foreground")}>
                {format.dateTime(day, { weekday: "short", timeZone: localZone })}
              </span>
              <span className="text-sm font-semibold tabular-nums">
                {format.dateTime(day, { day: "numeric", timeZone: localZone })}
              </span>
            </button>
          );
        })}
      </fieldset>
      <div className="flex max-h-[60vh] flex-col gap-2 overflow-y-auto">
        {isPending ? (
          [0, 1, 2].map((index) => <Skeleton key={index} className="h-20 rounded-lg" />)
        ) : shown.length === 0 ? (
          <p className="rounded-lg border border-dashed py-8 text-center text-sm text-muted-foreground">
            {t("noEvents")}
          </p>
        ) : (
          shown.map((event) => (
            <ScheduleEventCard key={event._id} event={event} onOpen={() => onOpenEvent(event)} />
          ))
        )}
      </div>
      {!isPending && !expanded && dayEvents.length > collapsedLimit ? (
        <Button variant="outline" size="sm" onClick={() => setExpanded(true)}>
          {t("showAll", { count: dayEvents.length })}
        </Button>
      ) : null}
    </DashboardSection>
  );
}
