"use client";

import { getStudents } from "@kelto/contract";
import { useCallback, useEffect, useMemo, useState } from "react";
import {
  type CursorPage,
  type CursorRequest,
  type PaymentStatus,
  type StatItem,
  useCursorList,
} from "@/components/list";
import { alert } from "@/lib/alerts";
import { RequestError, useOperation } from "@/lib/request";
import { type StudentRow, withCardKey } from "./student-row";

export interface StudentFilters {
  statuses: PaymentStatus[];
}

export const firstPageSize = 50;

/** The body of one page's read: the keyword always, the statuses only when some are chosen. */
export function pageBody({ cursor, pageSize, search, filters }: CursorRequest<StudentFilters>) {
  return {
    pagination: { cursor, numItems: pageSize },
    filters: {
      keyword: search,
      ...(filters.statuses.length > 0 ? { paymentStatus: [...filters.statuses] } : {}),
    },
  };
}

/** The paginator's list size: the first statistic (the whole list) while nothing narrows the list. */
export function listTotal(stats: readonly StatItem[] | undefined, search: string, filters: StudentFilters) {
  if (search.trim() !== "" || filters.statuses.length > 0) return undefined;
  const first = stats?.[0];
  const value = first === undefined ? Number.NaN : Number(first.value);
  return Number.isFinite(value) ? value : undefined;
}

/**
 * The students list: its pages, read through cursors with the search and statuses on screen, the
 * statistics above it, and the card keys issued since the page was read.
 */
export function useStudentsList() {
  const pages = useOperation(getStudents, { alert: false });
  const statistics = useOperation(getStudents, { alert: false });
  const [stats, setStats] = useState<StatItem[] | undefined>(undefined);
  const [issuedKeys, setIssuedKeys] = useState<ReadonlyMap<string, string>>(new Map());

  const fetchPage = async (request: CursorRequest<StudentFilters>): Promise<CursorPage<StudentRow>> => {
    try {
      const { reply, succeeded } = await pages.mutateAsync(pageBody(request));
      if (!succeeded) throw new Error(reply.message ?? "");
      const cursor = reply.payload?.cursor ?? null;
      return { rows: reply.payload?.students ?? [], cursor, done: cursor === null };
    } catch (error) {
      // Error replies were shown by the REST client; a lost connection is shown here.
      if (!(error instanceof RequestError && error.failure === "business") && error instanceof Error) {
        alert({ status: "error", message: error.message, position: "top-center" });
      }
      throw error;
    }
  };
  const list = useCursorList<StudentRow, StudentFilters>(fetchPage, {
    filters: { statuses: [] },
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
      },
    );
  }, [readStatistics]);
  useEffect(reloadStatistics, [reloadStatistics]);

  const issueCardKey = useCallback((studentId: string, cardKey: string) => {
    setIssuedKeys((issued) => new Map(issued).set(studentId, cardKey));
  }, []);
  const current = useCallback((student: StudentRow) => withCardKey(student, issuedKeys), [issuedKeys]);

  const rows = useMemo(() => list.rows.map(current), [list.rows, current]);

  return {
    ...list,
    rows,
    /** A row as it stands now, with any card key issued since it was read. */
    current,
    issueCardKey,
    stats,
    statsPending: statistics.isPending && stats === undefined,
    reloadStatistics,
    total: listTotal(stats, list.search, list.filters),
  };
}
