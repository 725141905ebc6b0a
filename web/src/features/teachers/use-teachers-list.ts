"use client";

import {
  getTeachers,
  type TeacherPaymentStatus,
  type TeacherRow,
  type TeacherSalaryFilter,
} from "@kelto/contract";
import { useCallback, useEffect, useMemo, useState } from "react";
import { type CursorPage, type CursorRequest, type StatItem, useCursorList } from "@/components/list";
import { alert } from "@/lib/alerts";
import { RequestError, useOperation } from "@/lib/request";

export interface TeacherFilters {
  paymentStatus: TeacherPaymentStatus[];
  salaryType: TeacherSalaryFilter[];
}

export const noTeacherFilters: TeacherFilters = { paymentStatus: [], salaryType: [] };
export const firstPageSize = 50;

/** The body of one page's read: the keyword always, each filter list only when something is chosen. */
export function pageBody({ cursor, pageSize, search, filters }: CursorRequest<TeacherFilters>) {
  return {
    pagination: { cursor, numItems: pageSize },
    filters: {
      keyword: search,
      ...(filters.paymentStatus.length > 0 ? { paymentStatus: [...filters.paymentStatus] } : {}),
      ...(filters.salaryType.length > 0 ? { salaryType: [...filters.salaryType] } : {}),
    },
  };
}

/** The paginator's list size: the first statistic (the whole list) while nothing narrows the list. */
export function listTotal(stats: readonly StatItem[] | undefined, search: string, filters: TeacherFilters) {
  if (search.trim() !== "" || filters.paymentStatus.length > 0 || filters.salaryType.length > 0) {
    return undefined;
  }
  const value = stats?.[0] === undefined ? Number.NaN : Number(stats[0].value);
  return Number.isFinite(value) ? value : undefined;
}

/** The teachers list: its pages through cursors, the statistics above it, and card keys issued since. */
export function useTeachersList() {
  const pages = useOperation(getTeachers, { alert: false });
  const statistics = useOperation(getTeachers, { alert: false });
  const [stats, setStats] = useState<StatItem[] | undefined>(undefined);
  const [issuedKeys, setIssuedKeys] = useState<ReadonlyMap<string, string>>(new Map());

  const fetchPage = async (request: CursorRequest<TeacherFilters>): Promise<CursorPage<TeacherRow>> => {
    try {
      const { reply, succeeded } = await pages.mutateAsync(pageBody(request));
      if (!succeeded) throw new Error(reply.message ?? "");
      const cursor = reply.payload?.cursor ?? null;
      return { rows: reply.payload?.teachers ?? [], cursor, done: cursor === null };
    } catch (error) {
      // Error replies were shown by the REST client; a lost connection is shown here.
      if (!(error instanceof RequestError && error.failure === "business") && error instanceof Error) {
        alert({ status: "error", message: error.message, position: "top-center" });
      }
      throw error;
    }
  };
  const list = useCursorList<TeacherRow, TeacherFilters>(fetchPage, {
    filters: noTeacherFilters,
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

  const issueCardKey = useCallback((teacherId: string, cardKey: string) => {
    setIssuedKeys((issued) => new Map(issued).set(teacherId, cardKey));
  }, []);
  const current = useCallback(
    (teacher: TeacherRow): TeacherRow => {
      const cardKey = issuedKeys.get(teacher._id);
      return cardKey === undefined ? teacher : { ...teacher, cardKey };
    },
    [issuedKeys],
  );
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
