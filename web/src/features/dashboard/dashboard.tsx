"use client";

import type { CalendarEvent } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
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
  const [, setOpenEvent] = useState<CalendarEvent | null>(null);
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
      <div className="grid grid-cols-1 items-start gap-5 lg:grid-cols-3">
        <div className="flex flex-col gap-5 lg:col-span-2">
          <QuickActions />
          <AddonsSection />
          <AdsSpace />
        </div>
        <ScheduleWidget
          today={today}
          events={schedule.events}
          isPending={schedule.isPending}
          onOpenEvent={setOpenEvent}
          className="lg:sticky lg:top-4"
        />
      </div>
    </div>
  );
}
