"use client";

import { type CalendarEvent, getEvents, type MarkListRow } from "@kelto/contract";
import { useState } from "react";
import { useOperation } from "@/lib/request";

const day = 86_400_000;

/** The calendar event a mark was taken at, read from the calendar around the mark's date. */
export function useMarkEvent() {
  const [event, setEvent] = useState<CalendarEvent | null>(null);
  const reading = useOperation(getEvents, { alert: false });
  return {
    event,
    close: () => setEvent(null),
    open(row: MarkListRow) {
      const id = row.event;
      if (!id || typeof row.date !== "number") return;
      reading.mutate(
        { date: row.date - day, withRange: true, endDate: row.date + day },
        {
          onSuccess: ({ reply, succeeded }) => {
            const found = succeeded ? reply.payload?.events?.find((entry) => entry._id === id) : undefined;
            if (found) setEvent(found);
          },
        },
      );
    },
  };
}
