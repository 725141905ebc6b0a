"use client";

import type { CalendarEvent } from "@kelto/contract";
import { Search, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { JustificationDialog, studentIdOf, studentName } from "@/components/justification";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { Skeleton } from "@/components/ui/skeleton";
import { Spinner } from "@/components/ui/spinner";
import { AttendanceRow } from "./attendance-row";
import { isMeal } from "./event-kind";
import type { useEventAttendance } from "./use-event-attendance";

export type AttendanceTabProps = {
  event: CalendarEvent;
  attendance: ReturnType<typeof useEventAttendance>;
  showPayment: boolean;
};

export function AttendanceTab({ event, attendance, showPayment }: AttendanceTabProps) {
  const t = useTranslations("calendar.details");
  const meal = isMeal(event);
  const [open, setOpen] = useState<{ studentId: string; name: string } | null>(null);
  const { start } = attendance;
  useEffect(() => start(), [start]);

  const { counts } = attendance;
  return (
    <div className="grid gap-3">
      <div className="relative">
        <Search className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground" />
        <Input
          value={attendance.keyword}
          onChange={(change) => attendance.setKeyword(change.target.value)}
          onKeyDown={(key) => key.key === "Enter" && attendance.searchNow()}
          placeholder={t("searchStudent")}
          aria-label={t("searchStudent")}
          className="ps-8 pe-8"
        />
        {attendance.keyword === "" ? null : (
          <button
            type="button"
            onClick={() => attendance.setKeyword("")}
            aria-label={t("clearSearch")}
            className="absolute end-2 top-1/2 -translate-y-1/2 rounded-sm p-0.5 text-muted-foreground hover:text-foreground"
          >
            <X className="size-4" />
          </button>
        )}
      </div>
      <p className="text-xs text-muted-foreground" aria-live="polite">
        {t(meal ? "mealCounts" : "counts", counts)}
      </p>
      {!attendance.requestable ? (
        <Empty lines={[t("noAttendance"), t("noClassroom")]} />
      ) : attendance.isFirstLoad && attendance.records.length === 0 ? (
        <div className="grid gap-2" aria-busy="true">
          {[0, 1, 2, 3].map((line) => (
            <Skeleton key={line} className="h-12 w-full" />
          ))}
        </div>
      ) : attendance.records.length === 0 ? (
        <Empty lines={[t("noAttendance")]} />
      ) : (
        <ul className="grid max-h-[45vh] gap-1.5 overflow-y-auto pe-1">
          {attendance.records.map((record, position) => {
            const studentId = studentIdOf(record);
            return (
              <AttendanceRow
                key={studentId ?? `row-${position}`}
                record={record}
                meal={meal}
                showPayment={showPayment}
                onOpen={() => studentId && setOpen({ studentId, name: studentName(record, t("student")) })}
                onPresence={(isPresent) => void attendance.setPresence(record, isPresent)}
              />
            );
          })}
        </ul>
      )}
      {!attendance.isDone && attendance.records.length > 0 ? (
        <Button
          variant="outline"
          onClick={attendance.loadMore}
          disabled={attendance.isLoading}
          className="justify-self-center"
        >
          {attendance.isLoading ? <Spinner /> : null}
          {t("loadMore")}
        </Button>
      ) : null}
      {open === null ? null : (
        <JustificationDialog
          open
          onOpenChange={(next) => !next && setOpen(null)}
          eventId={event._id}
          studentId={open.studentId}
          studentName={open.name}
          wording={meal ? "meal" : "attendance"}
          onSaved={(saved) => attendance.takeSaved(open.studentId, saved)}
        />
      )}
    </div>
  );
}

function Empty({ lines }: { lines: string[] }) {
  return (
    <div className="rounded-lg border border-dashed px-4 py-8 text-center text-sm text-muted-foreground">
      {lines.map((line) => (
        <p key={line}>{line}</p>
      ))}
    </div>
  );
}
