import { type PageRead, pageRead } from "@/lib/request/page-reads";
import { scheduleRange } from "./schedule-days";

/** What the schedule asks for: the events of the strip's seven days around `today`. */
export const scheduleBody = (today: number) => ({ withRange: true, ...scheduleRange(today) });

/** What the dashboard reads as it opens: its figures, the notices and the schedule. */
export function dashboardReads(): PageRead[] {
  return [
    pageRead("/common/get-stats", {}),
    pageRead("/common/get-ads", {}),
    pageRead("/attendance/get-events", scheduleBody(Date.now())),
  ];
}
