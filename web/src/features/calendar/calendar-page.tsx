"use client";

import type { CalendarEvent } from "@kelto/contract";
import { useLocale, useTranslations } from "next-intl";
import { useCallback, useEffect, useMemo, useState } from "react";
import { Skeleton } from "@/components/ui/skeleton";
import { dateLocaleOf, EventDetailsDialog, useEventWords } from "@/features/event-details";
import { alert } from "@/lib/alerts";
import { type CalendarView, type DropTarget, droppedStart, requestedRange, stepped } from "./calendar-range";
import { CalendarToolbar } from "./calendar-toolbar";
import { DayView } from "./day-view";
import { filterCount, filterEvents, noFilters } from "./event-filters";
import { EventFormDialog, type EventFormRequest } from "./event-form-dialog";
import { valuesForDay, valuesOfEvent } from "./event-form-values";
import { FilterDialog } from "./filter-dialog";
import { MonthView } from "./month-view";
import { printCalendar } from "./print-calendar";
import { useCalendarEvents } from "./use-calendar-events";
import { useChipDrag } from "./use-chip-drag";
import { WeekView } from "./week-view";

const narrowQuery = "(max-width: 767px)";

/** A window narrower than 768 px shows one day at a time, at start and on every resize. */
function useNarrowWindowView(setView: (view: CalendarView) => void) {
  useEffect(() => {
    const query = window.matchMedia(narrowQuery);
    const apply = () => {
      if (query.matches) setView("day");
    };
    apply();
    query.addEventListener("change", apply);
    return () => query.removeEventListener("change", apply);
  }, [setView]);
}

export function CalendarPage() {
  const t = useTranslations("calendar");
  const locale = useLocale();
  const words = useEventWords();
  const [view, setView] = useState<CalendarView>("month");
  const [shown, setShown] = useState(() => new Date());
  const [now, setNow] = useState(() => new Date());
  const [search, setSearch] = useState("");
  const [filters, setFilters] = useState(noFilters);
  const [filtering, setFiltering] = useState(false);
  const [opened, setOpened] = useState<CalendarEvent | null>(null);
  const [form, setForm] = useState<EventFormRequest | null>(null);
  const [printing, setPrinting] = useState(false);
  useNarrowWindowView(setView);

  // "Today" stays right past midnight for a window left open.
  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), 60_000);
    return () => clearInterval(timer);
  }, []);

  const range = useMemo(() => requestedRange(view, shown), [view, shown]);
  const calendar = useCalendarEvents(range);
  const visible = useMemo(
    () => filterEvents(calendar.events, search, filters),
    [calendar.events, search, filters],
  );
  const drag = useChipDrag(
    (event: CalendarEvent, target: DropTarget) => void calendar.move(event, droppedStart(event.date, target)),
  );

  const openNew = useCallback((day: Date) => setForm({ mode: "create", values: valuesForDay(day) }), []);

  const print = async () => {
    setPrinting(true);
    const result = await printCalendar({
      view,
      shown,
      events: visible,
      now: new Date(),
      locale,
      dateLocale: dateLocaleOf(locale),
      texts: {
        export: (month) => t("print.export", { month }),
        generatedOn: (date) => t("print.generatedOn", { date }),
        footer: (date) => t("print.footer", { date }),
        totalEvents: t("print.totalEvents"),
        onlineEvents: t("print.onlineEvents"),
        classrooms: t("print.classrooms"),
        teachers: t("print.teachers"),
        eventsList: t("print.eventsList"),
        schoolName: t("print.schoolName"),
        notAvailable: t("print.notAvailable"),
        systemName: t("print.systemName"),
        online: t("print.online"),
        titleOf: words.chipText,
      },
    });
    setPrinting(false);
    if (!result.success)
      alert({
        status: "error",
        message: t("print.failed", { reason: result.error }),
        position: "top-center",
      });
  };

  const viewProps = { shown, events: visible, now, drag, onOpen: setOpened, onAddOn: openNew };
  return (
    <div className="grid gap-4 p-4 md:p-6">
      <header>
        <h1 className="text-xl font-semibold tracking-tight">{t("title")}</h1>
      </header>
      <CalendarToolbar
        view={view}
        onViewChange={setView}
        shown={shown}
        now={now}
        events={calendar.events}
        onStep={(direction) => setShown((current) => stepped(view, current, direction))}
        onToday={() => setShown(new Date())}
        search={search}
        onSearch={setSearch}
        loading={calendar.isLoading}
        onRefresh={() => void calendar.reload()}
        onPrint={() => void print()}
        printing={printing}
        onAdd={() => openNew(shown)}
        filterCount={filterCount(filters)}
        onFilter={() => setFiltering(true)}
      />
      {!calendar.loaded ? (
        <div className="grid gap-2" role="status" aria-busy="true" aria-label={t("loadingEvents")}>
          <Skeleton className="h-10 w-full" />
          <Skeleton className="h-96 w-full" />
        </div>
      ) : view === "month" ? (
        <MonthView {...viewProps} />
      ) : view === "week" ? (
        <WeekView {...viewProps} />
      ) : (
        <DayView {...viewProps} />
      )}
      {calendar.loaded && visible.length === 0 ? (
        <p className="text-center text-sm text-muted-foreground">{t("noEvents")}</p>
      ) : null}
      <EventDetailsDialog
        open={opened !== null}
        onOpenChange={(open) => !open && setOpened(null)}
        event={opened}
        onEdit={(event) => {
          setOpened(null);
          setForm({ mode: "edit", event, values: valuesOfEvent(event) });
        }}
        onCancelled={() => {
          setOpened(null);
          void calendar.reload();
        }}
      />
      <EventFormDialog request={form} onClose={() => setForm(null)} onSaved={() => void calendar.reload()} />
      <FilterDialog
        open={filtering}
        onOpenChange={setFiltering}
        events={calendar.events}
        filters={filters}
        onApply={setFilters}
      />
    </div>
  );
}
