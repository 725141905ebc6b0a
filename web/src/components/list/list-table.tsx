"use client";

import { type RowData, type SortingState, useTable } from "@tanstack/react-table";
import { ArrowDownUp, Ellipsis, ListFilter, RefreshCw, Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { type MouseEvent, useMemo, useState } from "react";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import { SegmentedControl } from "@/components/ui/segmented-control";
import { Spinner } from "@/components/ui/spinner";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/components/ui/table";
import { cn } from "@/lib/class-names";
import { ListSearchBox } from "./list-search-box";
import { type ListColumn, listTableFeatures } from "./list-table-features";
import { opensRow } from "./row-click";

export interface ListSegment {
  value: string;
  label: string;
}

export interface BulkAction<Row> {
  label: string;
  onClick: (rows: Row[]) => void;
}

export interface ListTableProps<Row extends RowData> {
  rows: readonly Row[];
  columns: ListColumn<Row>[];
  getRowId: (row: Row) => string;
  /** The segmented control's choices; "all", "paid" and "unpaid" when not given, none when empty. */
  segments?: readonly ListSegment[];
  defaultSegment?: string;
  onSegmentChange?: (segment: string) => void;
  onSearchChange?: (search: string) => void;
  onFilterClick?: () => void;
  onSortClick?: () => void;
  onSortingChange?: (sorting: SortingState) => void;
  onRefresh?: () => void;
  onRowAction?: (row: Row) => void;
  onRowClick?: (row: Row) => void;
  searchPlaceholder?: string;
  showSearch?: boolean;
  showFilter?: boolean;
  showSort?: boolean;
  showRefresh?: boolean;
  showRowActions?: boolean;
  showSelectColumn?: boolean;
  /** The letter shown in the search box's hint; Ctrl+K or Cmd+K focuses it whatever the letter. */
  searchShortcut?: string;
  filterCount?: number;
  loading?: boolean;
  /** The failed read's text: shown in place of the rows until the next read. */
  error?: string;
  selectedRows?: readonly Row[];
  onSelectionChange?: (rows: Row[]) => void;
  bulkActions?: readonly BulkAction<Row>[];
}

/** The table of every list page: toolbar, selection, sorting of the rows at hand and row actions. */
export function ListTable<Row extends RowData>(props: ListTableProps<Row>) {
  const {
    rows,
    columns,
    getRowId,
    defaultSegment,
    onSegmentChange,
    onSearchChange,
    onFilterClick,
    onSortClick,
    onSortingChange,
    onRefresh,
    onRowAction,
    onRowClick,
    showSearch = true,
    showFilter = true,
    showSort = true,
    showRefresh = false,
    showRowActions = false,
    showSelectColumn = true,
    searchShortcut = "J",
    filterCount = 0,
    loading = true,
    error,
    selectedRows = [],
    onSelectionChange,
    bulkActions = [],
  } = props;
  const t = useTranslations("listsTable");
  const segments = useMemo(
    () =>
      props.segments ?? [
        { value: "all", label: t("segments.all") },
        { value: "paid", label: t("paymentStatuses.paid") },
        { value: "unpaid", label: t("paymentStatuses.unpaid") },
      ],
    [props.segments, t],
  );
  const [segment, setSegment] = useState(defaultSegment ?? segments[0]?.value ?? "");
  const [sorting, setSorting] = useState<SortingState>([]);
  const data = useMemo(() => [...rows], [rows]);
  const table = useTable({
    features: listTableFeatures,
    columns,
    data,
    getRowId: (row: Row) => getRowId(row),
    state: { sorting },
    onSortingChange: (updater) => {
      const next = typeof updater === "function" ? updater(sorting) : updater;
      setSorting(next);
      onSortingChange?.(next);
    },
  });

  const selectedIds = new Set(selectedRows.map(getRowId));
  const pageRows = table.getRowModel().rows;
  const allSelected = pageRows.length > 0 && pageRows.every((row) => selectedIds.has(row.id));
  const someSelected = pageRows.some((row) => selectedIds.has(row.id));
  const withActions = showRowActions && onRowAction !== undefined;
  const columnCount = columns.length + (showSelectColumn ? 1 : 0) + (withActions ? 1 : 0);

  function toggleRow(row: Row, checked: boolean) {
    const id = getRowId(row);
    const others = selectedRows.filter((item) => getRowId(item) !== id);
    onSelectionChange?.(checked ? [...others, row] : others);
  }

  function clickRow(event: MouseEvent<HTMLTableRowElement>, row: Row) {
    if (onRowClick && opensRow(event.currentTarget, event.target)) onRowClick(row);
  }

  return (
    <div className="flex flex-col gap-3">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <div className="flex flex-wrap items-center gap-2">
          {segments.length > 0 ? (
            <SegmentedControl
              aria-label={t("segmentsLabel")}
              options={segments}
              value={segment}
              onValueChange={(value) => {
                setSegment(value);
                onSegmentChange?.(value);
              }}
            />
          ) : null}
          {bulkActions.map((action) => (
            <Button
              key={action.label}
              variant="outline"
              size="sm"
              disabled={selectedRows.length === 0}
              onClick={() => action.onClick([...selectedRows])}
            >
              {action.label}
            </Button>
          ))}
        </div>
        <div className="flex flex-wrap items-center gap-2">
          {showSearch ? (
            <ListSearchBox
              placeholder={props.searchPlaceholder ?? t("searchPlaceholder")}
              shortcut={searchShortcut}
              onSearchChange={onSearchChange}
            />
          ) : null}
          {showFilter ? (
            <Button variant="outline" onClick={onFilterClick}>
              <ListFilter aria-hidden />
              {t("filter")}
              {filterCount > 0 ? (
                <span className="rounded-full bg-primary px-1.5 text-xs text-primary-foreground tabular-nums">
                  {filterCount}
                </span>
              ) : null}
            </Button>
          ) : null}
          {showSort ? (
            <Button variant="outline" onClick={onSortClick}>
              <ArrowDownUp aria-hidden />
              {t("sortBy")}
            </Button>
          ) : null}
          {showRefresh ? (
            <Button
              variant="outline"
              size="icon"
              aria-label={t("refresh")}
              onClick={onRefresh}
              disabled={loading}
            >
              <RefreshCw className={cn(loading && "animate-spin")} aria-hidden />
            </Button>
          ) : null}
        </div>
      </div>

      <div className="overflow-hidden rounded-xl border bg-card">
        <Table>
          <TableHeader>
            {table.getHeaderGroups().map((group) => (
              <TableRow key={group.id}>
                {showSelectColumn ? (
                  <TableHead className="w-10">
                    <Checkbox
                      aria-label={t("selectAll")}
                      checked={allSelected ? true : someSelected ? "indeterminate" : false}
                      onCheckedChange={(checked) =>
                        onSelectionChange?.(checked === true ? pageRows.map((row) => row.original) : [])
                      }
                    />
                  </TableHead>
                ) : null}
                {group.headers.map((header) => (
                  <TableHead key={header.id}>
                    {header.isPlaceholder ? null : <table.FlexRender header={header} />}
                  </TableHead>
                ))}
                {withActions ? <TableHead className="w-12" /> : null}
              </TableRow>
            ))}
          </TableHeader>
          <TableBody>
            {loading ? (
              <TableRow>
                <TableCell colSpan={columnCount} className="h-32 text-center text-muted-foreground">
                  <span className="inline-flex items-center gap-2">
                    <Spinner />
                    {t("loading")}
                  </span>
                </TableCell>
              </TableRow>
            ) : error !== undefined ? (
              <TableRow>
                <TableCell colSpan={columnCount} className="h-32 text-center">
                  <div role="alert" className="flex flex-col items-center gap-2">
                    <p className="font-medium">{t("loadFailed")}</p>
                    {error ? <p className="text-sm text-muted-foreground">{error}</p> : null}
                    {onRefresh ? (
                      <Button variant="outline" size="sm" onClick={onRefresh}>
                        {t("retry")}
                      </Button>
                    ) : null}
                  </div>
                </TableCell>
              </TableRow>
            ) : pageRows.length === 0 ? (
              <TableRow>
                <TableCell colSpan={columnCount} className="h-32 text-center text-muted-foreground">
                  <div className="flex flex-col items-center gap-2">
                    <Search className="size-6" aria-hidden />
                    {t("noResults")}
                  </div>
                </TableCell>
              </TableRow>
            ) : (
              pageRows.map((row) => (
                <TableRow
                  key={row.id}
                  data-state={selectedIds.has(row.id) ? "selected" : undefined}
                  className={cn(onRowClick && "cursor-pointer")}
                  onClick={(event) => clickRow(event, row.original)}
                >
                  {showSelectColumn ? (
                    <TableCell>
                      <Checkbox
                        aria-label={t("selectRow")}
                        checked={selectedIds.has(row.id)}
                        onCheckedChange={(checked) => toggleRow(row.original, checked === true)}
                      />
                    </TableCell>
                  ) : null}
                  {row.getAllCells().map((cell) => (
                    <TableCell key={cell.id}>
                      {/* The columns size to their content: a bound keeps one long name from widening the table. */}
                      <div className="max-w-80">
                        <table.FlexRender cell={cell} />
                      </div>
                    </TableCell>
                  ))}
                  {withActions ? (
                    <TableCell className="text-end">
                      <Button
                        variant="ghost"
                        size="icon"
                        className="size-8"
                        aria-label={t("rowActions")}
                        onClick={() => onRowAction(row.original)}
                      >
                        <Ellipsis aria-hidden />
                      </Button>
                    </TableCell>
                  ) : null}
                </TableRow>
              ))
            )}
          </TableBody>
        </Table>
      </div>
    </div>
  );
}
