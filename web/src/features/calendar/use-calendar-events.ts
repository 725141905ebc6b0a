"use client";

import { type CalendarEvent, getEvents, updateEvent } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
import { useOperation } from "@/lib/request";
import type { DateRange } from "./calendar-range";
import { moveBody } from "./event-form-values";

const byStart = (first: CalendarEvent, second: CalendarEvent) => first.date - second.date;

/**
 * The events of the shown period, read again whenever it changes. A reply for a period that is no
 * longer shown is dropped; a failed read keeps the events already shown.
 */
export function useCalendarEvents(range: DateRange) {
  const t = useTranslations("calendar.form");
  const [events, setEvents] = useState<CalendarEvent[]>([]);
  const [loaded, setLoaded] = useState(false);
  const latest = useRef(0);
  const listing = useOperation(getEvents, { alert: false });
  const list = listing.mutateAsync;

  const reload = useCallback(async () => {
    const ticket = ++latest.current;
    try {
      const result = await list({ date: range.from, withRange: true, endDate: range.to });
      if (ticket !== latest.current || !result.succeeded) return;
      setEvents([...(result.reply?.payload?.events ?? [])].sort(byStart));
      setLoaded(true);
    } catch {
      // The request has shown why; the calendar keeps what it showed.
    }
  }, [list, range.from, range.to]);

  useEffect(() => {
    void reload();
  }, [reload]);

  const moving = useOperation(updateEvent, { alert: { successText: t("updated") } });
  const send = moving.mutateAsync;

  /** Moves an event at once in the page, then asks the server; a refusal puts it back. */
  const move = useCallback(
    async (event: CalendarEvent, newStart: number) => {
      if (newStart === event.date) return;
      const body = moveBody(event, newStart);
      const moved: CalendarEvent = {
        ...event,
        date: newStart,
        endTime: body.eventData.endTime,
        status: "updated",
      };
      const put = (shown: CalendarEvent) =>
        setEvents((all) => all.map((entry) => (entry._id === event._id ? shown : entry)).sort(byStart));
      put(moved);
      try {
        const result = await send(body);
        if (!result.succeeded) throw new Error(result.reply?.status ?? "");
        // A weekly occurrence gets a calendar row of its own when it is first moved: read it back.
        void reload();
      } catch {
        put(event);
      }
    },
    [send, reload],
  );

  return { events, loaded, isLoading: listing.isPending, reload, move };
}
