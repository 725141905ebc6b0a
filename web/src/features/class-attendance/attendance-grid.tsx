"use client";

import type { SheetRow } from "@kelto/contract";
import { Check, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { studentName } from "@/components/justification";
import { cn } from "@/lib/class-names";
import { type CellState, cellState, type SessionColumn } from "./attendance-month";

export type GridCell = { studentId: string; studentName: string; sessionId: string };

export type AttendanceGridProps = {
  label: string;
  columns: readonly SessionColumn[];
  rows: readonly SheetRow[];
  /** What the body says while it has no rows: loading, a failed read, or no students. */
  emptyText: string;
  onOpen: (cell: GridCell) => void;
};

export const markTones = {
  accepted: "text-success",
  refused: "text-destructive",
  neutral: "text-muted-foreground",
} as const;

/** One row per student and one column per session; each cell opens that student's record for that session. */
export function AttendanceGrid({ label, columns, rows, emptyText, onOpen }: AttendanceGridProps) {
  const t = useTranslations("classDetail.attendance");
  const span = 2 + Math.max(columns.length, 1);
  const stateText = (state: CellState) =>
    state.kind === "none"
      ? t("noRecord")
      : state.kind === "present"
        ? t("present")
        : state.kind === "absent"
          ? t("absent")
          : t("noData");

  return (
    <div className="relative w-full overflow-x-auto rounded-lg border bg-card">
      <table className="w-full border-collapse text-sm" aria-label={label}>
        <thead className="bg-muted">
          <tr className="border-b">
            <th
              scope="col"
              className="sticky start-0 z-10 w-10 max-w-10 min-w-10 bg-muted px-2 py-2 text-start text-xs font-medium text-muted-foreground"
            >
              {t("number")}
            </th>
            <th
              scope="col"
              className="sticky start-10 z-10 w-px min-w-44 bg-muted px-3 py-2 text-start text-xs font-medium text-muted-foreground"
            >
              {t("student")}
            </th>
            {columns.length === 0 ? (
              <th scope="col" className="px-3 py-2 text-center text-xs font-medium text-muted-foreground">
                {t("noData")}
              </th>
            ) : (
              columns.map((column) => (
                <th
                  key={column.id}
                  scope="col"
                  className="min-w-12 px-1.5 py-2 text-center text-xs font-medium whitespace-nowrap text-muted-foreground"
                >
                  <div>{column.weekday}</div>
                  <div className="text-sm font-semibold text-foreground">{column.day}</div>
                  {column.time === null ? null : (
                    <div className="text-[0.65rem] font-normal" dir="ltr">
                      {column.time}
                    </div>
                  )}
                </th>
              ))
            )}
          </tr>
        </thead>
        <tbody>
          {rows.length === 0 ? (
            <tr>
              <td colSpan={span} className="px-3 py-10 text-center text-muted-foreground">
                {emptyText}
              </td>
            </tr>
          ) : (
            rows.map((row, index) => {
              const name = studentName(row, "");
              return (
                <tr key={row.student._id} className="group border-b last:border-0 hover:bg-muted/40">
                  <td className="sticky start-0 z-10 w-10 max-w-10 min-w-10 bg-card px-2 py-1.5 text-xs text-muted-foreground tabular-nums group-hover:bg-muted">
                    {index + 1}
                  </td>
                  <th
                    scope="row"
                    className="sticky start-10 z-10 bg-card px-3 py-1.5 text-start font-medium whitespace-nowrap group-hover:bg-muted"
                  >
                    <bdi>{name}</bdi>
                  </th>
                  {columns.length === 0 ? (
                    <td className="px-3 py-1.5 text-center text-muted-foreground">—</td>
                  ) : (
                    columns.map((column) => {
                      const state = cellState(row.attendances?.[column.id]);
                      const session = [column.weekday, column.day, column.time].filter(Boolean).join(" ");
                      return (
                        <td key={column.id} className="p-0.5 text-center">
                          <button
                            type="button"
                            onClick={() =>
                              onOpen({ studentId: row.student._id, studentName: name, sessionId: column.id })
                            }
                            title={
                              state.kind === "present"
                                ? t("present")
                                : state.kind === "unknown"
                                  ? t("noData")
                                  : undefined
                            }
                            aria-label={t("cell", { student: name, session, state: stateText(state) })}
                            className="inline-flex h-8 w-full min-w-10 items-center justify-center rounded-md hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring focus-visible:outline-none"
                          >
                            <CellMark state={state} justified={t("justifiedShort")} />
                          </button>
                        </td>
                      );
                    })
                  )}
                </tr>
              );
            })
          )}
        </tbody>
      </table>
    </div>
  );
}

function CellMark({ state, justified }: { state: CellState; justified: string }) {
  switch (state.kind) {
    case "none":
      return <span className="text-muted-foreground">—</span>;
    case "present":
      return <Check className="size-4 text-success" aria-hidden />;
    case "absent":
      return (
        <span className="inline-flex items-center">
          <X className="size-4 text-destructive" aria-hidden />
          {state.mark === null ? null : (
            <span
              data-mark={state.mark}
              className={cn("text-[0.65rem] leading-none font-bold", markTones[state.mark])}
            >
              {justified}
            </span>
          )}
        </span>
      );
    case "unknown":
      return <span className="font-medium text-muted-foreground">?</span>;
  }
}
