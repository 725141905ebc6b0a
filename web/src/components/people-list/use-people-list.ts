"use client";

import type { Operation, StatItem } from "@kelto/contract";
import { useCallback, useEffect, useState } from "react";
import type { z } from "zod";
import { type CursorPage, type CursorRequest, useCursorList } from "@/components/list";
import { reportFailure, useOperation } from "@/lib/request";

/** The list size the paginator is given while the statistics have not told it. */
export const assumedTotal = 50;

/**
 * The paginator's total: the first statistic read as a number, else as many as one full page. The
 * statistics count the whole list, so while a search or filter narrows it there is no total and the
 * paginator goes by the pages found.
 */
export function totalOf(stats: readonly StatItem[] | undefined, narrowed = false): number | undefined {
  if (narrowed) return undefined;
  const value = Number(stats?.[0]?.value);
  return stats?.[0] !== undefined && Number.isFinite(value) ? value : assumedTotal;
}

/** Whether a search or any chosen filter value narrows the list. */
export function isNarrowed(search: string, filters: unknown): boolean {
  if (search.trim() !== "") return true;
  if (typeof filters !== "object" || filters === null) return false;
  return Object.values(filters).some((value) => Array.isArray(value) && value.length > 0);
}

type Payload<Op extends Operation> =
  z.output<Op["reply"]> extends { payload?: infer P } ? NonNullable<P> : never;

/**
 * A people list read from one operation that answers both its pages and (with `statsOnly`) its
 * statistics. The page says how a read is asked (`pageBody`) and where its rows are (`rowsOf`).
 */
export function usePeopleList<Op extends Operation, Row, Filters>({
  operation,
  pageBody,
  rowsOf,
  filters,
  pageSize = 50,
}: {
  operation: Op;
  pageBody: (request: CursorRequest<Filters>) => z.input<Op["body"]>;
  rowsOf: (payload: Payload<Op> | undefined) => Row[];
  filters: Filters;
  pageSize?: number;
}) {
  const pages = useOperation(operation, { alert: false });
  const statistics = useOperation(operation, { alert: false });
  const [stats, setStats] = useState<StatItem[] | undefined>(undefined);

  const fetchPage = async (request: CursorRequest<Filters>): Promise<CursorPage<Row>> => {
    try {
      const { reply, succeeded } = await pages.mutateAsync(pageBody(request));
      const envelope = reply as { message?: string; payload?: Payload<Op> & { cursor?: string | null } };
      if (!succeeded) throw new Error(envelope.message ?? "");
      const cursor = envelope.payload?.cursor ?? null;
      return { rows: rowsOf(envelope.payload), cursor, done: cursor === null };
    } catch (error) {
      reportFailure(error);
      throw error;
    }
  };
  const list = useCursorList<Row, Filters>(fetchPage, { filters, pageSize });

  const { mutate: readStatistics } = statistics;
  const reloadStatistics = useCallback(() => {
    readStatistics({ statsOnly: true } as z.input<Op["body"]>, {
      onSuccess: ({ reply, succeeded }) => {
        const found = (reply as { payload?: { stats?: StatItem[] } }).payload?.stats;
        if (succeeded && found) setStats(found);
      },
    });
  }, [readStatistics]);
  useEffect(reloadStatistics, [reloadStatistics]);

  return {
    ...list,
    stats,
    statsPending: statistics.isPending && stats === undefined,
    reloadStatistics,
    total: totalOf(stats, isNarrowed(list.search, list.filters)),
    /** The first page with an empty keyword, and the statistics: after a refresh or a removal. */
    reloadAll: () => {
      list.setSearch("");
      reloadStatistics();
    },
  };
}

export type PeopleList<Row, Filters> = ReturnType<typeof usePeopleList<Operation, Row, Filters>>;
