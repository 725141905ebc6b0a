"use client";

import {
  getTeachers,
  type TeacherPaymentStatus,
  type TeacherRow,
  type TeacherSalaryFilter,
} from "@kelto/contract";
import { useCallback, useMemo, useState } from "react";
import type { CursorRequest } from "@/components/list";
import { usePeopleList } from "@/components/people-list";

export interface TeacherFilters {
  paymentStatus: TeacherPaymentStatus[];
  salaryType: TeacherSalaryFilter[];
}

const noTeacherFilters: TeacherFilters = { paymentStatus: [], salaryType: [] };

/** The body of one page's read: the keyword always, each filter list only when something is chosen. */
function pageBody({ cursor, pageSize, search, filters }: CursorRequest<TeacherFilters>) {
  return {
    pagination: { cursor, numItems: pageSize },
    filters: {
      keyword: search,
      ...(filters.paymentStatus.length > 0 ? { paymentStatus: [...filters.paymentStatus] } : {}),
      ...(filters.salaryType.length > 0 ? { salaryType: [...filters.salaryType] } : {}),
    },
  };
}

/** The teachers list: its pages through cursors, the statistics above it, and card keys issued since. */
export function useTeachersList() {
  const list = usePeopleList({
    operation: getTeachers,
    pageBody,
    rowsOf: (payload) => payload?.teachers ?? [],
    filters: noTeacherFilters,
  });
  const [issuedKeys, setIssuedKeys] = useState<ReadonlyMap<string, string>>(new Map());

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
  };
}
