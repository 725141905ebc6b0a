"use client";

import { getStudents } from "@kelto/contract";
import { useCallback, useMemo, useState } from "react";
import type { CursorRequest, PaymentStatus } from "@/components/list";
import { usePeopleList } from "@/components/people-list";
import { type StudentRow, withCardKey } from "./student-row";

export interface StudentFilters {
  statuses: PaymentStatus[];
}

/** The body of one page's read: the keyword always, the statuses only when some are chosen. */
function pageBody({ cursor, pageSize, search, filters }: CursorRequest<StudentFilters>) {
  return {
    pagination: { cursor, numItems: pageSize },
    filters: {
      keyword: search,
      ...(filters.statuses.length > 0 ? { paymentStatus: [...filters.statuses] } : {}),
    },
  };
}

/**
 * The students list: its pages, read through cursors with the search and statuses on screen, the
 * statistics above it, and the card keys issued since the page was read.
 */
export function useStudentsList() {
  const list = usePeopleList({
    operation: getStudents,
    pageBody,
    rowsOf: (payload) => payload?.students ?? [],
    filters: { statuses: [] } as StudentFilters,
  });
  const [issuedKeys, setIssuedKeys] = useState<ReadonlyMap<string, string>>(new Map());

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
  };
}
