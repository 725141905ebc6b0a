"use client";

import type { ReactNode } from "react";
import { useState } from "react";
import {
  type ActiveFilter,
  ActiveFiltersBar,
  type BulkAction,
  CursorPaginator,
  type ListColumn,
  ListPageHeader,
  ListTable,
  StatsRow,
} from "@/components/list";
import { type FilterChoice, FilterDialog, type FilterGroup } from "@/components/profile";
import type { PeopleList } from "./use-people-list";

export interface PeopleListTexts {
  title: string;
  description: string;
  create: string;
  searchPlaceholder: string;
  all: string;
  filterTitle: string;
}

/** The chosen values of every group, in the groups' order, as the bar of active filters shows them. */
export function activeFiltersOf(groups: readonly FilterGroup[], choice: FilterChoice): ActiveFilter[] {
  return groups.flatMap((group) =>
    group.options
      .filter((option) => (choice[group.id] ?? []).includes(option.value))
      .map((option) => ({ type: group.id, value: option.value })),
  );
}

/** The choice without one value of one group. */
export function withoutFilter(choice: FilterChoice, type: string, value: string): FilterChoice {
  return { ...choice, [type]: (choice[type] ?? []).filter((chosen) => chosen !== value) };
}

/**
 * The page of a people list: header, statistics, active filters, the table with its search, filter
 * and refresh, the paginator and the filter dialog. The page passes in its texts, columns, filter
 * groups and what a row does; its dialogs come as children.
 */
export function PeopleListPage<Row extends object>({
  texts,
  list,
  statsLength,
  filterGroups,
  filterLayout = "stacked",
  columns,
  getRowId,
  onCreate,
  onRowClick,
  bulkActions,
  selectedRows,
  onSelectionChange,
  children,
}: {
  texts: PeopleListTexts;
  list: PeopleList<Row, FilterChoice>;
  statsLength: number;
  filterGroups: readonly FilterGroup[];
  filterLayout?: "stacked" | "tabs";
  columns: ListColumn<Row>[];
  getRowId: (row: Row) => string;
  onCreate: () => void;
  onRowClick: (row: Row) => void;
  /** With bulk actions the rows can be selected. */
  bulkActions?: readonly BulkAction<Row>[];
  selectedRows?: readonly Row[];
  onSelectionChange?: (rows: Row[]) => void;
  children?: ReactNode;
}) {
  const [filterOpen, setFilterOpen] = useState(false);
  const active = activeFiltersOf(filterGroups, list.filters);
  const labels = new Map(
    filterGroups.flatMap((group) =>
      group.options.map((option) => [`${group.id}:${option.value}`, option.label]),
    ),
  );

  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <ListPageHeader
        title={texts.title}
        description={texts.description}
        createLabel={texts.create}
        onCreate={onCreate}
      />
      <StatsRow items={list.stats} pending={list.statsPending} defaultLength={statsLength} />
      <ActiveFiltersBar
        filters={active}
        translate={(filter) => labels.get(`${filter.type}:${filter.value}`) ?? filter.value}
        onRemove={(type, value) => list.setFilters(withoutFilter(list.filters, type, value))}
        onClearAll={() => list.setFilters({})}
      />
      <ListTable
        rows={list.rows}
        columns={columns}
        getRowId={getRowId}
        segments={[{ value: "all", label: texts.all }]}
        searchPlaceholder={texts.searchPlaceholder}
        searchShortcut="K"
        onSearchChange={list.setSearch}
        filterCount={active.length}
        onFilterClick={() => setFilterOpen(true)}
        showSort={false}
        showRefresh
        onRefresh={() => {
          list.setSearch(list.search);
          list.reloadStatistics();
        }}
        onRowClick={onRowClick}
        loading={list.status === "loading"}
        error={list.status === "error" && list.rows.length === 0 ? list.error : undefined}
        showSelectColumn={bulkActions !== undefined}
        {...(bulkActions === undefined
          ? {}
          : {
              bulkActions,
              selectedRows: selectedRows ?? [],
              onSelectionChange: onSelectionChange ?? (() => {}),
            })}
      />
      <CursorPaginator
        pageSize={list.pageSize}
        total={list.total}
        done={list.done}
        currentPage={list.currentPage}
        discovered={list.discovered}
        onPageChange={list.goToPage}
        onPageSizeChange={list.setPageSize}
      />
      <FilterDialog
        open={filterOpen}
        onOpenChange={setFilterOpen}
        title={texts.filterTitle}
        groups={filterGroups}
        layout={filterLayout}
        selected={list.filters}
        onApply={list.setFilters}
      />
      {children}
    </div>
  );
}
