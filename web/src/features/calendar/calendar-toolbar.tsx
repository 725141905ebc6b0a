"use client";

import type { CalendarEvent } from "@kelto/contract";
import { format, isSameDay } from "date-fns";
import { enGB } from "date-fns/locale";
import { ChevronLeft, ChevronRight, Download, Filter, Plus, RefreshCw, Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { SegmentedControl } from "@/components/ui/segmented-control";
import { cn } from "@/lib/class-names";
import { type CalendarView, periodTitle } from "./calendar-range";
import { todayCounts } from "./today-line";

export type CalendarToolbarProps = {
  view: CalendarView;
  onViewChange: (view: CalendarView) => void;
  shown: Date;
  now: Date;
  events: readonly CalendarEvent[];
  onStep: (direction: 1 | -1) => void;
  onToday: () => void;
  search: string;
  onSearch: (search: string) => void;
  loading: boolean;
  onRefresh: () => void;
  onPrint: () => void;
  printing: boolean;
  onAdd: () => void;
  filterCount: number;
  onFilter: () => void;
};

export function CalendarToolbar(props: CalendarToolbarProps) {
  const t = useTranslations("calendar");
  const { view, shown, now } = props;
  const title = periodTitle(view, shown);
  const heading =
    "day" in title
      ? title.day
      : "week" in title
        ? t("toolbar.weekTitle", { number: title.week, month: title.month })
        : title.month;
  const today = todayCounts(props.events, now.getTime());
  const summary =
    today.length === 0
      ? format(now, "MMMM yyyy", { locale: enGB })
      : t("todayLine", { summary: today.map(({ key, count }) => t(`counts.${key}`, { count })).join(", ") });
  const showsToday = view === "day" && isSameDay(shown, now);

  return (
    <div className="grid gap-3">
      <div className="flex flex-wrap items-center gap-3">
        <div className="flex items-center gap-1">
          <Button
            variant="outline"
            size="icon"
            onClick={() => props.onStep(-1)}
            aria-label={t("toolbar.previous")}
          >
            <ChevronLeft className="rtl:rotate-180" />
          </Button>
          <Button
            variant="outline"
            size="icon"
            onClick={() => props.onStep(1)}
            aria-label={t("toolbar.next")}
          >
            <ChevronRight className="rtl:rotate-180" />
          </Button>
          <Button
            variant={showsToday ? "default" : "outline"}
            onClick={props.onToday}
            aria-pressed={showsToday}
          >
            {t("toolbar.today")}
          </Button>
        </div>
        <div className="min-w-0 flex-1">
          <h2 className="truncate text-lg font-semibold tracking-tight" aria-live="polite">
            {heading}
          </h2>
          <p className="truncate text-sm text-muted-foreground">{summary}</p>
        </div>
        <SegmentedControl
          aria-label={t("toolbar.views")}
          value={view}
          onValueChange={props.onViewChange}
          options={[
            { value: "month", label: t("toolbar.month") },
            { value: "week", label: t("toolbar.week") },
            { value: "day", label: t("toolbar.day") },
          ]}
        />
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <div className="relative min-w-48 flex-1 sm:max-w-xs">
          <Search className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground" />
          <Input
            value={props.search}
            onChange={(change) => props.onSearch(change.target.value)}
            placeholder={t("toolbar.search")}
            aria-label={t("toolbar.search")}
            className="ps-8"
          />
        </div>
        <div className="ms-auto flex items-center gap-2">
          <Button
            variant="outline"
            size="icon"
            onClick={props.onRefresh}
            aria-label={t("toolbar.refresh")}
            disabled={props.loading}
          >
            <RefreshCw className={cn(props.loading && "animate-spin")} />
          </Button>
          <Button
            variant="outline"
            size="icon"
            onClick={props.onPrint}
            aria-label={t("toolbar.print")}
            disabled={props.printing}
          >
            <Download />
          </Button>
          <Button variant="outline" onClick={props.onFilter}>
            <Filter />
            {t("toolbar.filter")}
            {props.filterCount > 0 ? <Badge className="ms-0.5">{props.filterCount}</Badge> : null}
          </Button>
          <Button onClick={props.onAdd}>
            <Plus />
            {t("toolbar.addEvent")}
          </Button>
        </div>
      </div>
    </div>
  );
}
