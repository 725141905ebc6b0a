"use client";

import { getReceipts, type Receipt } from "@kelto/contract";
import { useCallback, useEffect, useState } from "react";
import { type CursorPage, type CursorRequest, type StatItem, useCursorList } from "@/components/list";
import { reportFailure, useOperation } from "@/lib/request";
import { type ReceiptFilterValues, requestFilters } from "./receipt-filters";

export const firstPageSize = 15;

/** The body of one page's read: the keyword always, `filters` only when one is on. */
export function pageBody(
  { cursor, pageSize, search, filters }: CursorRequest<ReceiptFilterValues>,
  now: number,
) {
  const sent = requestFilters(filters, now);
  return {
    pagination: { cursor, numItems: pageSize },
    keyword: search,
    ...(sent === undefined ? {} : { filters: sent }),
  };
}

/** The school's receipts a page at a time, with the filters on screen, and the statistics above them. */
export function usePaymentsList() {
  const pages = useOperation(getReceipts, { alert: false });
  const statistics = useOperation(getReceipts, { alert: false });
  const [stats, setStats] = useState<StatItem[] | undefined>(undefined);

  const fetchPage = async (request: CursorRequest<ReceiptFilterValues>): Promise<CursorPage<Receipt>> => {
    try {
      const { reply, succeeded } = await pages.mutateAsync(pageBody(request, Date.now()));
      if (!succeeded) throw new Error(reply.message ?? "");
      const payload = reply.payload;
      return {
        rows: payload?.receipts ?? [],
        cursor: payload?.cursor ?? null,
        // A reply that does not say is the last page.
        done: payload?.isDone ?? true,
      };
    } catch (error) {
      reportFailure(error);
      throw error;
    }
  };
  const list = useCursorList<Receipt, ReceiptFilterValues>(fetchPage, {
    filters: {},
    pageSize: firstPageSize,
  });

  const { mutate: readStatistics } = statistics;
  const reloadStatistics = useCallback(() => {
    readStatistics(
      { statsOnly: true },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (succeeded && reply.payload?.stats) setStats(reply.payload.stats);
        },
        onError: reportFailure,
      },
    );
  }, [readStatistics]);
  useEffect(reloadStatistics, [reloadStatistics]);

  return {
    ...list,
    stats,
    statsPending: statistics.isPending && stats === undefined,
    reloadStatistics,
  };
}
