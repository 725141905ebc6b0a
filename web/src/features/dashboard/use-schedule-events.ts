"use client";

import { getEvents } from "@kelto/contract";
import { useOpeningRead } from "@/lib/request/use-opening-read";
import { scheduleBody } from "./first-reads";

/** The events of the strip's seven days, read once on mount and again on request. */
export function useScheduleEvents(today: number) {
  const { value, isPending, reload } = useOpeningRead(
    getEvents,
    scheduleBody(today),
    (payload) => payload?.events ?? [],
  );
  return { events: value ?? [], isPending, reload };
}
