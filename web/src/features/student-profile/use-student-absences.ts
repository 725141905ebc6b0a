"use client";

import { getStudentAbsences, type StudentAbsence } from "@kelto/contract";
import { useCallback, useEffect, useRef, useState } from "react";
import { useOperation } from "@/lib/request";

type Summary = {
  totalAbsences?: number;
  totalJustified?: number;
  totalUnjustified?: number;
  byGroup?: { groupTitle: string; absences: number; justified?: number }[];
};

export interface AbsencesData {
  summary: Summary;
  absences: StudentAbsence[];
  justified: StudentAbsence[];
  unjustified: StudentAbsence[];
  cursor: string | null;
  isDone: boolean;
}

const firstPage = 10;
const nextPage = 20;

/**
 * A student's absences: 10 from the start, then 20 more per "Load More", appended. After a
 * justification is saved they are read again from the start. Only the latest request lands.
 */
export function useStudentAbsences(studentId: string) {
  const [data, setData] = useState<AbsencesData | null>(null);
  const [state, setState] = useState<"loading" | "error" | "ready">("loading");
  const [loadingMore, setLoadingMore] = useState(false);
  const latest = useRef(0);
  const read = useOperation(getStudentAbsences, { alert: false });
  const mutate = useRef(read.mutate);
  mutate.current = read.mutate;

  const fetchPage = useCallback(
    (numItems: number, cursor: string | null, append: boolean) => {
      const call = ++latest.current;
      if (append) setLoadingMore(true);
      mutate.current(
        { targetUserId: studentId, pagination: { numItems, cursor } },
        {
          onSuccess: ({ reply, succeeded }) => {
            if (call !== latest.current) return;
            setLoadingMore(false);
            const payload = reply.payload;
            if (!succeeded || payload === undefined) {
              if (!append) setState((current) => (current === "ready" ? current : "error"));
              return;
            }
            const page: AbsencesData = {
              summary: payload.summary ?? {},
              absences: payload.absences ?? [],
              justified: payload.justified ?? [],
              unjustified: payload.unjustified ?? [],
              cursor: payload.cursor ?? null,
              isDone: payload.isDone === true,
            };
            setData((shown) =>
              append && shown !== null
                ? {
                    ...page,
                    absences: [...shown.absences, ...page.absences],
                    justified: [...shown.justified, ...page.justified],
                    unjustified: [...shown.unjustified, ...page.unjustified],
                  }
                : page,
            );
            setState("ready");
          },
          onError: () => {
            if (call !== latest.current) return;
            setLoadingMore(false);
            if (!append) setState((current) => (current === "ready" ? current : "error"));
          },
        },
      );
    },
    [studentId],
  );

  useEffect(() => {
    setData(null);
    setState("loading");
    fetchPage(firstPage, null, false);
  }, [fetchPage]);

  const canLoadMore = data !== null && !data.isDone && data.cursor !== null;
  return {
    state,
    data,
    canLoadMore,
    loadingMore,
    loadMore: () => {
      if (data !== null && canLoadMore && !loadingMore) fetchPage(nextPage, data.cursor, true);
    },
    reload: () => fetchPage(nextPage, null, false),
  };
}
