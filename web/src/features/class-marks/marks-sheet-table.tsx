"use client";

import {
  type ColumnDef,
  type ColumnFiltersState,
  type ColumnSizingState,
  columnFilteringFeature,
  columnResizingFeature,
  type columnResizingState,
  columnSizingFeature,
  createColumnHelper,
  createFilteredRowModel,
  createSortedRowModel,
  filterFn_includesString,
  rowSortingFeature,
  type SortingState,
  sortFn_alphanumeric,
  sortFn_basic,
  tableFeatures,
  useTable,
} from "@tanstack/react-table";
import { ArrowDown, ArrowUp, ArrowUpDown } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useMemo, useState } from "react";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { Skeleton } from "@/components/ui/skeleton";
import { cn } from "@/lib/class-names";
import { resultView } from "./mark-rules";
import type { MarksSheet, SheetRow } from "./use-marks-sheet";

const sheetFeatures = tableFeatures({
  rowSortingFeature,
  columnFilteringFeature,
  columnSizingFeature,
  columnResizingFeature,
  sortedRowModel: createSortedRowModel(),
  filteredRowModel: createFilteredRowModel(),
  sortFns: { alphanumeric: sortFn_alphanumeric, basic: sortFn_basic },
  filterFns: { includesString: filterFn_includesString },
});

type Numbered = SheetRow & { number: number };
const column = createColumnHelper<typeof sheetFeatures, Numbered>();
// biome-ignore lint/suspicious/noExplicitAny: each column has its own value type
type SheetColumnDef = ColumnDef<typeof sheetFeatures, Numbered, any>;

/** A result as a sortable number: "N/A" and nothing sort below every figure. */
const sortable = (value: SheetRow["total"]) => (typeof value === "number" ? value : -1);

export function ResultText({ value }: { value: SheetRow["total"] }) {
  const { text, tone } = resultView(value);
  return (
    <span
      className={cn(
        "tabular-nums",
        tone === "pass" && "font-medium text-success",
        tone === "fail" && "font-medium text-error",
        tone === "none" && text === "N/A" && "text-muted-foreground italic",
        tone === "none" && text !== "N/A" && "text-muted-foreground",
      )}
    >
      {text}
    </span>
  );
}

/** The sheet of a unit's students against its result columns, with its total and its paging. */
export function MarksSheetTable({
  sheet,
  countsSubjects,
}: {
  sheet: MarksSheet;
  /** The group sheet also counts its subjects below the table. */
  countsSubjects: boolean;
}) {
  const t = useTranslations("classMarks");
  const locale = useLocale();
  const columns = sheet.columns;
  const [sorting, setSorting] = useState<SortingState>([]);
  const [columnFilters, setColumnFilters] = useState<ColumnFiltersState>([]);
  const [columnSizing, setColumnSizing] = useState<ColumnSizingState>({});
  const [columnResizing, setColumnResizing] = useState<columnResizingState>({
    columnSizingStart: [],
    deltaOffset: null,
    deltaPercentage: null,
    isResizingColumn: false,
    startOffset: null,
    startSize: null,
  });

  const data = useMemo(() => sheet.rows.map((row, index) => ({ ...row, number: index + 1 })), [sheet.rows]);
  const definitions = useMemo<SheetColumnDef[]>(
    () => [
      column.accessor("number", { id: "number", header: t("number"), size: 56, enableResizing: false }),
      column.accessor("name", {
        id: "student",
        header: t("student"),
        size: 220,
        filterFn: "includesString",
        sortFn: "alphanumeric",
      }),
      ...columns.map((result) =>
        column.accessor((row) => sortable(row.cells[result.id]), {
          id: `result:${result.id}`,
          header: result.title,
          size: 150,
          sortFn: "basic",
          cell: ({ row }) => <ResultText value={row.original.cells[result.id]} />,
        }),
      ),
      column.accessor((row) => sortable(row.total), {
        id: "total",
        header: t("total"),
        size: 110,
        sortFn: "basic",
        cell: ({ row }) => <ResultText value={row.original.total} />,
      }),
    ],
    [columns, t],
  );

  const table = useTable({
    features: sheetFeatures,
    columns: definitions,
    data,
    getRowId: (row: Numbered) => row.key,
    columnResizeMode: "onChange",
    columnResizeDirection: locale === "ar" ? "rtl" : "ltr",
    state: { sorting, columnFilters, columnSizing, columnResizing },
    onSortingChange: (updater) =>
      setSorting((before) => (typeof updater === "function" ? updater(before) : updater)),
    onColumnFiltersChange: (updater) =>
      setColumnFilters((before) => (typeof updater === "function" ? updater(before) : updater)),
    onColumnSizingChange: (updater) =>
      setColumnSizing((before) => (typeof updater === "function" ? updater(before) : updater)),
    onColumnResizingChange: (updater) =>
      setColumnResizing((before) => (typeof updater === "function" ? updater(before) : updater)),
  });

  const nameColumn = table.getColumn("student");
  const filter = String(nameColumn?.getFilterValue() ?? "");
  const shownRows = table.getRowModel().rows;
  const sticky = (id: string) =>
    id === "number"
      ? "sticky start-0 z-10 bg-card"
      : id === "student"
        ? "sticky start-14 z-10 bg-card"
        : id === "total"
          ? "sticky end-0 z-10 bg-muted"
          : "";

  if (sheet.loading && !sheet.failed) return <Skeleton className="h-64 w-full" />;

  return (
    <div className="flex flex-col gap-3">
      <Input
        className="w-full max-w-xs"
        aria-label={t("filterStudent")}
        placeholder={t("filterStudent")}
        value={filter}
        onChange={(event) => nameColumn?.setFilterValue(event.target.value || undefined)}
      />
      <div className="overflow-x-auto rounded-xl border bg-card">
        <table
          className="w-full table-fixed border-separate border-spacing-0 text-sm"
          style={{ minWidth: table.getTotalSize() }}
        >
          <thead>
            {table.getHeaderGroups().map((group) => (
              <tr key={group.id}>
                {group.headers.map((header) => {
                  const sorted = header.column.getIsSorted();
                  const Icon = sorted === "asc" ? ArrowUp : sorted === "desc" ? ArrowDown : ArrowUpDown;
                  const label = String(header.column.columnDef.header ?? "");
                  return (
                    <th
                      key={header.id}
                      style={{ width: header.getSize() }}
                      aria-sort={
                        sorted === "asc" ? "ascending" : sorted === "desc" ? "descending" : undefined
                      }
                      className={cn(
                        "relative h-10 overflow-hidden border-b px-3 text-start align-middle font-medium text-muted-foreground whitespace-nowrap",
                        sticky(header.column.id),
                      )}
                    >
                      <button
                        type="button"
                        onClick={header.column.getToggleSortingHandler()}
                        title={label}
                        className="-ms-2 inline-flex max-w-[calc(100%+0.5rem)] items-center gap-1 rounded-md px-2 py-1 hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring"
                      >
                        <span className="truncate [unicode-bidi:plaintext]">{label}</span>
                        <Icon className="size-3.5" aria-hidden />
                      </button>
                      {header.column.getCanResize() ? (
                        <div
                          aria-hidden
                          title={t("resizeColumn", { column: label })}
                          onMouseDown={header.getResizeHandler()}
                          onTouchStart={header.getResizeHandler()}
                          className={cn(
                            "absolute inset-y-0 end-0 w-1.5 cursor-col-resize touch-none select-none hover:bg-primary/40",
                            header.column.getIsResizing() && "bg-primary",
                          )}
                        />
                      ) : null}
                    </th>
                  );
                })}
              </tr>
            ))}
          </thead>
          <tbody>
            {sheet.failed && sheet.rows.length === 0 ? (
              <tr>
                <td colSpan={definitions.length} className="h-32 text-center">
                  <div role="alert" className="flex flex-col items-center gap-2">
                    <p className="font-medium">{t("loadFailed")}</p>
                    <Button variant="outline" size="sm" onClick={sheet.reload}>
                      {t("retry")}
                    </Button>
                  </div>
                </td>
              </tr>
            ) : shownRows.length === 0 ? (
              <tr>
                <td colSpan={definitions.length} className="h-32 text-center text-muted-foreground">
                  {t("noStudentsFound")}
                </td>
              </tr>
            ) : (
              shownRows.map((row) => (
                <tr key={row.id} className="hover:bg-accent/40">
                  {row.getAllCells().map((cell) => (
                    <td
                      key={cell.id}
                      style={{ width: cell.column.getSize() }}
                      className={cn(
                        "truncate border-b px-3 py-2 align-middle",
                        cell.column.id === "student" && "font-medium",
                        cell.column.id === "number" && "text-muted-foreground tabular-nums",
                        sticky(cell.column.id),
                      )}
                    >
                      {cell.column.id === "student" ? (
                        // A name keeps its own direction and the column's alignment.
                        <span className="[unicode-bidi:plaintext]">{row.original.name}</span>
                      ) : (
                        <table.FlexRender cell={cell} />
                      )}
                    </td>
                  ))}
                </tr>
              ))
            )}
          </tbody>
        </table>
      </div>
      <div className="flex flex-wrap items-center justify-between gap-2 text-sm text-muted-foreground">
        <span>
          {sheet.rows.length}
          {t("students")}
          {sheet.isDone ? t("all") : ""}
          {countsSubjects ? (
            <>
              {" · "}
              {columns.length}
              {t("subjects")}
            </>
          ) : null}
        </span>
        {!sheet.isDone && sheet.rows.length > 0 ? (
          <Button variant="outline" size="sm" disabled={sheet.loadingMore} onClick={sheet.loadMore}>
            {sheet.loadingMore ? t("loading") : t("loadMore")}
          </Button>
        ) : null}
      </div>
    </div>
  );
}
