"use client";

import type { CalendarEvent } from "@kelto/contract";
import { Video } from "lucide-react";
import { useTranslations } from "next-intl";
import type { PointerEvent } from "react";
import {
  ClockText,
  eventKind,
  isCancelled,
  isOnlineEvent,
  kindColours,
  ownerLine,
  timeLabel,
  useEventWords,
} from "@/features/event-details";
import { cn } from "@/lib/class-names";

export type EventChipProps = {
  event: CalendarEvent;
  onOpen: (event: CalendarEvent) => void;
  onDragStart: (pointer: PointerEvent, event: CalendarEvent) => void;
  endsDrag: () => boolean;
  dragging: boolean;
  /** One line in the month grid; two in the week and day views. */
  compact?: boolean;
};

/** An event in the grid, in its kind's colours; a press that travels drags it to another day or hour. */
export function EventChip({
  event,
  onOpen,
  onDragStart,
  endsDrag,
  dragging,
  compact = false,
}: EventChipProps) {
  const t = useTranslations("calendar");
  const words = useEventWords();
  const colours = kindColours[eventKind(event)];
  const time = timeLabel(event);
  const timeText = "allDay" in time ? t("allDay") : time.text;
  const cancelled = isCancelled(event);
  const owner = ownerLine(event);
  const title = words.chipText(event);
  return (
    <button
      type="button"
      data-event-id={event._id}
      onPointerDown={(pointer) => onDragStart(pointer, event)}
      onClick={(click) => {
        click.stopPropagation();
        if (!endsDrag()) onOpen(event);
      }}
      title={`${title} · ${timeText}`}
      className={cn(
        "grid w-full cursor-grab touch-none gap-0.5 rounded-md border-s-[3px] px-1.5 py-1 text-start text-xs leading-tight transition-opacity select-none focus-visible:outline-2 focus-visible:outline-ring",
        dragging && "cursor-grabbing opacity-50",
        cancelled && "opacity-70",
      )}
      style={{
        color: colours.text,
        backgroundColor: colours.background,
        borderInlineStartColor: colours.text,
      }}
    >
      <span className="flex min-w-0 items-center gap-1">
        <span className={cn("truncate font-semibold", cancelled && "line-through")} dir="auto">
          {title}
        </span>
        {isOnlineEvent(event) ? <Video className="size-3 shrink-0" aria-label={t("online")} /> : null}
      </span>
      <span className="flex min-w-0 items-center gap-1">
        {"allDay" in time ? <span className="shrink-0">{timeText}</span> : <ClockText text={timeText} />}
        {compact ? null : <span className="truncate">· {words.secondText(event)}</span>}
        {cancelled ? <span className="shrink-0 font-medium">· {t("cancelled")}</span> : null}
      </span>
      {!compact && owner ? (
        <span className="truncate">
          {"name" in owner ? owner.name : `${owner.amount.toLocaleString()} Da`}
        </span>
      ) : null}
    </button>
  );
}
