"use client";

import { useTranslations } from "next-intl";
import { useState } from "react";
import { AccessCardDialog, type AccessCardDialogProps } from "@/components/access-card";
import {
  type ActiveFilter,
  ActiveFiltersBar,
  CursorPaginator,
  type ListColumn,
  ListTable,
  type PaymentStatus,
  PaymentStatusFilterDialog,
  paymentStatuses,
  type UseCursorList,
} from "@/components/list";

const isPaymentStatus = (value: string): value is PaymentStatus =>
  (paymentStatuses as readonly string[]).includes(value);

/**
 * A list of students filtered by payment status: the chosen statuses, the table with its search and
 * card printing, the pager, the status filter and the access card. Each page passes its columns and
 * what a refresh, a click or a printing does.
 */
export function StudentsListSection<Row extends { _id: string }>({
  list,
  columns,
  total,
  onRefresh,
  onRowClick,
  selectedRows,
  onSelectionChange,
  onPrintCards,
  card,
}: {
  list: UseCursorList<Row, { statuses: PaymentStatus[] }>;
  columns: ListColumn<Row>[];
  /** The whole count, where the page knows it. */
  total?: number;
  onRefresh: () => void;
  onRowClick: (row: Row) => void;
  selectedRows: Row[];
  onSelectionChange: (rows: Row[]) => void;
  onPrintCards: (rows: Row[]) => void;
  card: Omit<AccessCardDialogProps, "texts">;
}) {
  const t = useTranslations("students");
  const sudents = useTranslations("sudents");
  const [filterOpen, setFilterOpen] = useState(false);
  const statuses = list.filters.statuses;
  const activeFilters: ActiveFilter[] = statuses.map((status) => ({ type: "paymentStatus", value: status }));
  return (
    <>
      <ActiveFiltersBar
        filters={activeFilters}
        translate={(filter) => t(`paymentStatuses.${filter.value as PaymentStatus}`)}
        onRemove={(_type, value) =>
          list.setFilters({ statuses: statuses.filter((status) => status !== value) })
        }
        onClearAll={() => list.setFilters({ statuses: [] })}
      />
      <ListTable
        rows={list.rows}
        columns={columns}
        getRowId={(student) => student._id}
        segments={[{ value: "all", label: t("segments.all") }]}
        searchPlaceholder={t("searchPlaceholder")}
        searchShortcut="K"
        onSearchChange={list.setSearch}
        filterCount={statuses.length}
        onFilterClick={() => setFilterOpen(true)}
        showSort={false}
        showRefresh
        onRefresh={onRefresh}
        onRowClick={onRowClick}
        loading={list.status === "loading"}
        error={list.status === "error" && list.rows.length === 0 ? list.error : undefined}
        selectedRows={selectedRows}
        onSelectionChange={onSelectionChange}
        bulkActions={[{ label: t("printCards"), onClick: onPrintCards }]}
      />
      <CursorPaginator
        pageSize={list.pageSize}
        {...(total === undefined ? {} : { total })}
        done={list.done}
        currentPage={list.currentPage}
        discovered={list.discovered}
        onPageChange={list.goToPage}
        onPageSizeChange={list.setPageSize}
      />
      <PaymentStatusFilterDialog
        open={filterOpen}
        onOpenChange={setFilterOpen}
        selected={statuses}
        onApply={(chosen) => list.setFilters({ statuses: chosen.filter(isPaymentStatus) })}
      />
      <AccessCardDialog
        {...card}
        texts={{
          title: sudents("accessCard"),
          scanForAccess: sudents("scanForAccess"),
          generateNewCard: sudents("generateNewCard"),
          printCard: sudents("printCard"),
        }}
      />
    </>
  );
}
