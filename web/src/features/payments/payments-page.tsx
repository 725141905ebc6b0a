"use client";

import { getReceipt, type Receipt, receipt as receiptSchema } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useMemo, useRef, useState } from "react";
import {
  type ActiveFilter,
  ActiveFiltersBar,
  CursorPaginator,
  ListPageHeader,
  ListTable,
  StatsRow,
} from "@/components/list";
import { printFailureWorthTelling, ReceiptDetailsDialog, useReceiptTexts } from "@/components/receipt";
import { PinGate } from "@/features/pin-lock";
import { alert } from "@/lib/alerts";
import { reportFailure, useOperation } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { AddPaymentDialog } from "./add-payment-dialog";
import { printPayments } from "./print-payments";
import { receiptColumns } from "./receipt-columns";
import { ReceiptFilterDialog } from "./receipt-filter-dialog";
import { activeFilterKeys, type FilterKey, withoutFilter } from "./receipt-filters";
import { usePaymentsList } from "./use-payments-list";

/** The receipt in a reply: the payload's `receipt`, else the payload itself when it is one. */
export function receiptOfReply(response: unknown): Receipt | undefined {
  const payload =
    typeof response === "object" && response !== null
      ? (response as { payload?: unknown }).payload
      : undefined;
  const nested =
    typeof payload === "object" && payload !== null ? (payload as { receipt?: unknown }).receipt : undefined;
  const read = receiptSchema.safeParse(nested ?? payload);
  return read.success ? read.data : undefined;
}

/** The school's money in and out, a page at a time, with each receipt's details and printouts. */
export function PaymentsPage() {
  const t = useTranslations("payments");
  const { texts: receiptTexts, locale } = useReceiptTexts();
  const { config } = useSchoolConfig();
  const list = usePaymentsList();
  const [selected, setSelected] = useState<Receipt[]>([]);
  const [filterOpen, setFilterOpen] = useState(false);
  const [addOpen, setAddOpen] = useState(false);
  // The dialog keeps its receipt while it closes, so its content does not vanish mid-animation.
  const [details, setDetails] = useState<{ open: boolean; receipt: Receipt | null }>({
    open: false,
    receipt: null,
  });
  const reading = useRef<string | null>(null);
  const readReceipt = useOperation(getReceipt, { alert: false });

  function openReceipt(row: Receipt) {
    reading.current = row._id;
    setDetails({ open: true, receipt: null });
    readReceipt.mutate(
      { receiptId: row._id },
      {
        onSuccess: ({ response, succeeded }) => {
          if (reading.current !== row._id) return;
          const receipt = succeeded ? receiptOfReply(response) : undefined;
          setDetails(receipt ? { open: true, receipt } : { open: false, receipt: null });
        },
        onError: (error) => {
          if (reading.current !== row._id) return;
          setDetails({ open: false, receipt: null });
          reportFailure(error);
        },
      },
    );
  }

  function closeReceipt() {
    reading.current = null;
    setDetails((held) => ({ ...held, open: false }));
  }

  const columns = useMemo(
    () =>
      receiptColumns(
        {
          header: (key) => t(`columns.${key}`),
          from: t("columns.from"),
          to: t("columns.to"),
          via: t("columns.via"),
          receipt: receiptTexts,
        },
        locale,
      ),
    [t, receiptTexts, locale],
  );

  async function printSelected(rows: Receipt[]) {
    if (rows.length === 0) return;
    const printed = await printPayments(
      rows,
      {
        title: t("title"),
        windowTitle: t("printed.windowTitle", { count: rows.length }),
        transactions: t("printed.transactions"),
        schoolFallback: receiptTexts.schoolFallback,
        platform: receiptTexts.platform,
        company: receiptTexts.company,
        currency: receiptTexts.currency,
        columns: {
          transaction: t("columns.transaction"),
          dateTime: t("columns.dateTime"),
          from: t("columns.from"),
          to: t("columns.to"),
          amount: t("columns.amount"),
          gateway: t("columns.gateway"),
          status: t("columns.status"),
          details: t("columns.details"),
        },
      },
      locale,
    );
    if (printFailureWorthTelling(printed)) {
      alert({
        status: "error",
        message: t("printFailed", { reason: printed.error }),
        position: "top-center",
      });
    }
  }

  const filters = list.filters;
  const activeFilters: ActiveFilter[] = activeFilterKeys(filters).map((key) => ({ type: key, value: key }));
  const tagLabel = (key: FilterKey) => {
    if (key === "status" && filters.status) return t(`statuses.${filters.status}`);
    if (key === "type" && filters.type) return t(`types.${filters.type}`);
    return t(key === "dateRange" ? "filters.dateRange" : "filters.amountRange");
  };

  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <ListPageHeader
        title={t("title")}
        description={t("description")}
        createLabel={t("addPayment")}
        onCreate={() => setAddOpen(true)}
      />
      <PinGate>
        <StatsRow items={list.stats} pending={list.statsPending} defaultLength={4} />
      </PinGate>
      <ActiveFiltersBar
        filters={activeFilters}
        translate={(filter) => tagLabel(filter.type as FilterKey)}
        onRemove={(type) => list.setFilters(withoutFilter(filters, type as FilterKey))}
        onClearAll={() => list.setFilters({})}
      />
      <ListTable
        rows={list.rows}
        columns={columns}
        getRowId={(receipt) => receipt._id}
        segments={[{ value: "all", label: t("segments.all") }]}
        showSearch={false}
        filterCount={activeFilters.length}
        onFilterClick={() => setFilterOpen(true)}
        showSort={false}
        showRefresh
        onRefresh={() => {
          // The filters on screen stay in force: the tags always say what the list shows.
          list.setFilters(filters);
          list.reloadStatistics();
        }}
        onRowClick={openReceipt}
        loading={list.status === "loading"}
        error={list.status === "error" && list.rows.length === 0 ? list.error : undefined}
        selectedRows={selected}
        onSelectionChange={setSelected}
        bulkActions={[{ label: t("printSelected"), onClick: printSelected }]}
      />
      <CursorPaginator
        pageSize={list.pageSize}
        done={list.done}
        currentPage={list.currentPage}
        discovered={list.discovered}
        onPageChange={list.goToPage}
        onPageSizeChange={list.setPageSize}
      />

      <ReceiptFilterDialog
        open={filterOpen}
        onOpenChange={setFilterOpen}
        values={filters}
        onApply={list.setFilters}
      />
      <AddPaymentDialog
        open={addOpen}
        onOpenChange={setAddOpen}
        takesStudentPayments={config.hasStudentPayments}
      />
      <ReceiptDetailsDialog
        receipt={details.receipt}
        loading={details.open && details.receipt === null}
        open={details.open}
        onClose={closeReceipt}
      />
    </div>
  );
}
