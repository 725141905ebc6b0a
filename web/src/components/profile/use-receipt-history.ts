"use client";

import type { Operation } from "@kelto/contract";
import { useCallback, useEffect, useRef, useState } from "react";
import type { z } from "zod";
import { fieldsOf } from "@/lib/records";
import { useOperation } from "@/lib/request";

/** A receipt as a payment history lists it; the server may send more. */
export interface HistoryEntry {
  _id: string;
  value: number;
  date?: number;
  type?: string;
  method?: string;
  description?: string | null;
  note?: string | null;
  status?: string;
  sender?: unknown;
  receiver?: unknown;
}

export interface HistoryPage {
  stats: Record<string, number>;
  receipts: HistoryEntry[];
  cursor: string | null;
  isDone: boolean;
}

export type HistoryState = "loading" | "error" | "ready";

/** A history page from any receipts reply: the payload's `stats`, `receipts`, `cursor` and `isDone`. */
export function historyPageOf(response: unknown): HistoryPage | undefined {
  const payload = fieldsOf(fieldsOf(response).payload);
  if (!Array.isArray(payload.receipts)) return undefined;
  const stats: Record<string, number> = {};
  for (const [key, value] of Object.entries(fieldsOf(payload.stats))) {
    if (typeof value === "number" && Number.isFinite(value)) stats[key] = value;
  }
  const receipts = payload.receipts.filter(
    (item): item is HistoryEntry =>
      typeof fieldsOf(item)._id === "string" && typeof fieldsOf(item).value === "number",
  );
  return {
    stats,
    receipts,
    cursor: typeof payload.cursor === "string" && payload.cursor !== "" ? payload.cursor : null,
    isDone: payload.isDone === true,
  };
}

/**
 * Reads a person's receipts a page at a time: `firstPage` receipts from the start, then `nextPage`
 * more from the last cursor, appended. Only the latest request lands, so a reply about another
 * person or an older page never mixes in.
 *
 * - `operation`, `bodyOf`: the receipts read and its body for a pagination.
 * - `key`: the person; a new key starts again from the first page.
 */
export function useReceiptHistory<Op extends Operation>({
  operation,
  bodyOf,
  key,
  firstPage = 10,
  nextPage = 20,
}: {
  operation: Op;
  bodyOf: (pagination: { numItems: number; cursor: string | null }) => z.input<Op["body"]>;
  key: string;
  firstPage?: number;
  nextPage?: number;
}) {
  const [page, setPage] = useState<HistoryPage | null>(null);
  const [state, setState] = useState<HistoryState>("loading");
  const [loadingMore, setLoadingMore] = useState(false);
  const latest = useRef(0);
  const read = useOperation(operation, { alert: false });
  const given = useRef({ bodyOf, mutate: read.mutate });
  given.current = { bodyOf, mutate: read.mutate };

  const fetchPage = useCallback((cursor: string | null, numItems: number, append: boolean) => {
    const call = ++latest.current;
    if (append) setLoadingMore(true);
    given.current.mutate(given.current.bodyOf({ numItems, cursor }), {
      onSuccess: ({ response, succeeded }) => {
        if (call !== latest.current) return;
        setLoadingMore(false);
        const next = succeeded ? historyPageOf(response) : undefined;
        if (next === undefined) {
          if (!append) setState("error");
          return;
        }
        setPage((shown) =>
          append && shown !== null ? { ...next, receipts: [...shown.receipts, ...next.receipts] } : next,
        );
        setState("ready");
      },
      onError: () => {
        if (call !== latest.current) return;
        setLoadingMore(false);
        if (!append) setState("error");
      },
    });
  }, []);

  // biome-ignore lint/correctness/useExhaustiveDependencies: a new person starts again from the first page
  useEffect(() => {
    setPage(null);
    setState("loading");
    fetchPage(null, firstPage, false);
  }, [key, firstPage, fetchPage]);

  const canLoadMore = page !== null && !page.isDone && page.cursor !== null;
  return {
    state,
    stats: page?.stats ?? {},
    receipts: page?.receipts ?? [],
    canLoadMore,
    loadingMore,
    loadMore: () => {
      if (page !== null && canLoadMore && !loadingMore) fetchPage(page.cursor, nextPage, true);
    },
  };
}
