"use client";

import { format } from "date-fns";
import { ChevronLeft, ChevronRight, Printer, RefreshCw } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useState } from "react";
import { JustificationDialog } from "@/components/justification";
import { printFailureWorthTelling } from "@/components/receipt";
import { Button } from "@/components/ui/button";
import { Spinner } from "@/components/ui/spinner";
import { dateLocaleOf } from "@/features/event-details";
import { alert } from "@/lib/alerts";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import type { ClassTabProps } from "@/lib/class-unit";
import { AttendanceGrid, type GridCell } from "./attendance-grid";
import { monthTitle, sessionColumns } from "./attendance-month";
import { printAttendanceSheet } from "./print-attendance-sheet";
import { useAttendanceSheet } from "./use-attendance-sheet";

/** The class page's "Attendance" tab: a month of the unit's sessions against its students. */
export function ClassAttendanceTab({ unitId, kind }: ClassTabProps) {
  const t = useTranslations("classDetail.attendance");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const dateLocale = dateLocaleOf(locale);
  const sheet = useAttendanceSheet({ unitId, kind });
  const [open, setOpen] = useState<GridCell | null>(null);

  const title = monthTitle(sheet.month, dateLocale);
  const columns = sessionColumns(sheet.sessions, kind, dateLocale);
  const students = t("studentsCount", { count: sheet.rows.length });
  const sessions = t("sessionsCount", { count: columns.length });
  const emptyText = sheet.isFirstLoad ? t("loading") : sheet.failed ? t("readFailed") : t("noStudents");

  const print = async () => {
    const result = await printAttendanceSheet({
      columns,
      rows: sheet.rows,
      locale,
      texts: {
        month: title,
        attendance: t("attendance"),
        number: t("number"),
        student: t("student"),
        noData: t("noData"),
        justifiedShort: t("justifiedShort"),
        students,
        sessions,
        today: format(Date.now(), "PPP", { locale: dateLocale }),
      },
    });
    if (printFailureWorthTelling(result)) alert({ status: "error", message: result.error });
  };

  return (
    <section className="grid gap-3" aria-label={t("attendance")}>
      <div className="flex flex-wrap items-center gap-2">
        <div className="flex items-center gap-1">
          <Button variant="outline" size="icon" onClick={sheet.previousMonth} aria-label={t("previousMonth")}>
            <ChevronLeft className="rtl:rotate-180" />
          </Button>
          <h2 className="min-w-40 text-center text-base font-semibold" aria-live="polite">
            {title}
          </h2>
          <Button variant="outline" size="icon" onClick={sheet.nextMonth} aria-label={t("nextMonth")}>
            <ChevronRight className="rtl:rotate-180" />
          </Button>
        </div>
        <div className="ms-auto flex items-center gap-2">
          <Button variant="outline" size="sm" onClick={sheet.refresh} disabled={sheet.isLoading}>
            <RefreshCw className={cn(sheet.isLoading && "animate-spin")} />
            {t("refresh")}
          </Button>
          <Button
            variant="outline"
            size="sm"
            onClick={() => void print()}
            disabled={sheet.isLoading || sheet.rows.length === 0}
          >
            <Printer />
            {t("print")}
          </Button>
        </div>
      </div>
      <AttendanceGrid
        label={t("grid", { month: title })}
        columns={columns}
        rows={sheet.rows}
        emptyText={emptyText}
        onOpen={setOpen}
      />
      <div className="flex flex-wrap items-center justify-between gap-2">
        <p className="text-xs text-muted-foreground">
          {students}
          {sheet.isDone ? t("all") : ""} · {sessions}
        </p>
        {sheet.isDone || sheet.rows.length === 0 ? null : (
          <Button variant="outline" size="sm" onClick={sheet.loadMore} disabled={sheet.isLoading}>
            {sheet.isLoading ? <Spinner /> : null}
            {sheet.isLoading ? t("loading") : t("loadMore")}
          </Button>
        )}
      </div>
      {open === null ? null : (
        <JustificationDialog
          open
          onOpenChange={(next) => !next && setOpen(null)}
          eventId={open.sessionId}
          studentId={open.studentId}
          studentName={open.studentName}
          layout="drawer"
          restorePresenceOnFailure
          onSaved={(saved) => sheet.takeSaved(open.studentId, open.sessionId, saved)}
        />
      )}
    </section>
  );
}
