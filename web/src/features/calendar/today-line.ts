import type { CalendarEvent } from "@kelto/contract";
import { endOfDay, startOfDay } from "date-fns";

export type CountKey = "session" | "mark" | "payment" | "semester" | "homework" | "canteen" | "event";

function countKeyOf(type: string): CountKey {
  if (type === "cantine") return "canteen";
  return (
    (["session", "mark", "payment", "semester", "homework", "canteen"] as const).find(
      (key) => key === type,
    ) ?? "event"
  );
}

/** Today's events counted per kind, in the order the kinds first appear; empty when none is today. */
export function todayCounts(
  events: readonly CalendarEvent[],
  now: number,
): { key: CountKey; count: number }[] {
  const from = startOfDay(now).getTime();
  const to = endOfDay(now).getTime();
  const counts = new Map<CountKey, number>();
  for (const event of events) {
    if (event.date < from || event.date > to) continue;
    const key = countKeyOf(event.type);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  return [...counts].map(([key, count]) => ({ key, count }));
}
