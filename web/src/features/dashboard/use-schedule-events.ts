"use client";

import { type CalendarEvent, getEvents } from "@kelto/contract";
import { useCallback, useEffect, useState } from "react";
import { useOperation } from "@/lib/request";
import { scheduleBody } from "./first-reads";

/** The events of the strip's seven days, read once on mount and again on request. */
export function useScheduleEvents(today: number) {
  const [events, setEvents] = useState<CalendarEvent[]>([]);
  const { mutate, isPending } = useOperation(getEvents, {
    alert: false,
    actions: { onSuccess: (payload) => setEvents(payload?.events ?? []) },
  });
  const reload = useCallback(() => mutate(scheduleBody(today)), [mutate, today]);
  useEffect(reload, [reload]);
  return { events, isPending, reload };
}
