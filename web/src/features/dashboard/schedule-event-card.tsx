"use client";

import type { CalendarEvent } from "@kelto/contract";
import { MapPin, UserRound, Video } from "lucide-react";
import { useFormatter, useTranslations } from "next-intl";
import type { MouseEvent } from "react";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import { cn } from "@/lib/class-names";
import { openAddress } from "@/lib/safe-address";
import { localZone } from "./local-zone";
import { eventTitle, isCancelled, meetingKind, personName, placeOf, teacherPicture } from "./schedule-event";

const clock = { hour: "2-digit", minute: "2-digit", timeZone: localZone } as const;

/** One session or exam of the chosen day; a click opens its details. */
export function ScheduleEventCard({ event, onOpen }: { event: CalendarEvent; onOpen: () => void }) {
  const t = useTranslations("dashboard");
  const format = useFormatter();
  const title = eventTitle(event);
  const isMark = event.type === "mark";
  const teacher = event.classroom?.teacher ?? null;
  const teacherLabel = teacher === null ? "" : personName(teacher);
  const link = event.link ?? "";
  const place = placeOf(event.classroom?.location);
  const time = [format.dateTime(event.date, clock)];
  if (typeof event.endTime === "number") time.push(format.dateTime(event.endTime, clock));

  function openMeeting(click: MouseEvent) {
    // The meeting opens in the browser; the card's own click would open the details as well.
    click.stopPropagation();
    void openAddress(link);
  }

  return (
    // biome-ignore lint/a11y/useSemanticElements: the card holds its own meeting button, which a button cannot
    <div
      role="button"
      tabIndex={0}
      onClick={onOpen}
      onKeyDown={(key) => {
        if (key.target !== key.currentTarget || (key.key !== "Enter" && key.key !== " ")) return;
        key.preventDefault();
        onOpen();
      }}
      className={cn(
        "flex cursor-pointer flex-col gap-2 rounded-lg border border-s-4 p-3 text-start transition-colors hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring",
        isMark ? "border-s-warning" : "border-s-success",
        isCancelled(event) && "opacity-70",
      )}
      data-event-id={event._id}
    >
      <div className="flex items-start justify-between gap-2">
        <p className={cn("min-w-0 truncate text-sm font-medium", isCancelled(event) && "line-through")}>
          {"text" in title ? title.text : t(title.fallback)}
        </p>
        <div className="flex shrink-0 items-center gap-1">
          {isMark && event.mark?.type ? <Badge variant="warning">{event.mark.type}</Badge> : null}
          {!isMark && isCancelled(event) ? <Badge variant="error">{t("cancelled")}</Badge> : null}
          {event.classroom?.level ? <Badge variant="secondary">{event.classroom.level}</Badge> : null}
        </div>
      </div>
      <p className="text-xs text-muted-foreground tabular-nums" dir="ltr">
        <span className="inline-block" dir="auto">
          {time.join(" – ")}
        </span>
      </p>
      {teacher !== null && teacherLabel !== "" ? (
        <div className="flex flex-col gap-1.5">
          {event.description ? <p className="line-clamp-2 text-xs">{event.description}</p> : null}
          <div className="flex items-center gap-2 text-xs">
            <Avatar
              className="size-6"
              src={teacherPicture(teacher)}
              alt={teacherLabel}
              fallback={<UserRound className="size-3.5" aria-hidden />}
            />
            <span className="truncate">{teacherLabel}</span>
          </div>
        </div>
      ) : null}
      {isMark && (event.mark?.coefficient != null || event.mark?.maxValue != null) ? (
        <p className="flex gap-3 text-xs text-muted-foreground">
          {event.mark?.coefficient != null ? (
            <span>
              {t("coeff")} {event.mark.coefficient}
            </span>
          ) : null}
          {event.mark?.maxValue != null ? <span>/{event.mark.maxValue}</span> : null}
        </p>
      ) : null}
      {!isMark && event.isOnline && link !== "" ? (
        <button
          type="button"
          onClick={openMeeting}
          className="flex w-fit items-center gap-1 rounded-sm text-xs font-medium text-primary hover:underline focus-visible:outline-2 focus-visible:outline-ring"
        >
          <Video className="size-3.5" aria-hidden />
          {t(meetingKind(link))}
        </button>
      ) : null}
      {!isMark && !(event.isOnline && link !== "") ? (
        <p className="flex items-center gap-1 text-xs text-muted-foreground">
          <MapPin className="size-3.5 shrink-0" aria-hidden />
          <span className="truncate">{place ?? t("in_person")}</span>
        </p>
      ) : null}
    </div>
  );
}
