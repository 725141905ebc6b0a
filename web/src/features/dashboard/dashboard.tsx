"use client";

import type { CalendarEvent } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { EventDetailsDialog } from "@/features/event-details";
import { loadPage, localePath } from "@/lib/request";
import { AddonsSection } from "./addons-section";
import { AdsSpace } from "./ads-space";
import { DashboardStats } from "./dashboard-stats";
import { QuickActions } from "./quick-actions";
import { ScheduleWidget } from "./schedule-widget";
import { useScheduleEvents } from "./use-schedule-events";

/** The school at a glance: its figures, shortcuts, modules, notices and the days around today. */
export function Dashboard() {
  const t = useTranslations("dashboard");
  const [today] = useState(() => Date.now());
  const schedule = useScheduleEvents(today);
  // The dialog keeps its event while it closes, so its content does not vanish mid-animation.
  const [details, setDetails] = useState<{ open: boolean; event: CalendarEvent | null }>({
    open: false,
    event: null,
  });
  useEffect(() => {
    // The window's tests wait for this mark before they drive the page.
    document.documentElement.dataset.hydrated = "true";
  }, []);

  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <header>
        <h1 className="text-xl font-semibold">{t("title")}</h1>
        <p className="text-sm text-muted-foreground">{t("description")}</p>
      </header>
      <DashboardStats />
      {/* Beside the sidebar of a small window a third is too narrow for the week strip: the schedule then comes first, full width. */}
      <div className="grid grid-cols-1 items-start gap-5 xl:grid-cols-3">
        <div className="flex flex-col gap-5 xl:col-span-2">
          <QuickActions />
          <AddonsSection />
          <AdsSpace />
        </div>
        <ScheduleWidget
          today={today}
          events={schedule.events}
          isPending={schedule.isPending}
          onOpenEvent={(event) => setDetails({ open: true, event: detailsOf(event) })}
          className="order-first xl:sticky xl:top-4 xl:order-none"
        />
      </div>
      <EventDetailsDialog
        open={details.open}
        event={details.event}
        onOpenChange={(open) => setDetails((shown) => ({ ...shown, open }))}
        onEdit={() => loadPage(localePath("/u/calendar/"))}
        onCancelled={schedule.reload}
      />
    </div>
  );
}

/** The schedule opens a session or an exam on its own: weekly unless it says otherwise, nothing attached. */
function detailsOf(event: CalendarEvent): CalendarEvent {
  return { ...event, subType: event.subType ?? "weekly", receipt: null, group: null, post: null };
}
