"use client";

import { getPayment } from "@kelto/contract";
import { type CursorPage, type CursorRequest, type PaymentStatus, useCursorList } from "@/components/list";
import type { UnitKind } from "@/lib/class-unit";
import { reportFailure, useOperation } from "@/lib/request";
import { type ClassStudent, classStudentOf } from "./class-student";

export interface StatusFilters {
  statuses: PaymentStatus[];
}

export const firstPageSize = 50;

/** The body of one page of a unit's students: the statuses only when some are chosen. */
export function studentsPageBody(
  unit: { _id: string; kind: UnitKind },
  { cursor, pageSize, search, filters }: CursorRequest<StatusFilters>,
) {
  return {
    itemId: unit._id,
    itemType: unit.kind,
    pagination: { cursor, numItems: pageSize },
    filters: {
      keyword: search,
      ...(filters.statuses.length > 0 ? { paymentStatus: [...filters.statuses] } : {}),
    },
  };
}

/** The unit's students a page at a time; the list ends when a reply brings no cursor. */
export function useClassStudents(unit: { _id: string; kind: UnitKind; title: string }) {
  const pages = useOperation(getPayment, { alert: false });
  const fetchPage = async (request: CursorRequest<StatusFilters>): Promise<CursorPage<ClassStudent>> => {
    try {
      const { reply, succeeded } = await pages.mutateAsync(studentsPageBody(unit, request));
      if (!succeeded) throw new Error(reply.message ?? "");
      const data = reply.payload?.data;
      const cursor = data?.cursor ?? null;
      return {
        rows: (data?.list ?? []).map((row) => classStudentOf(row, unit)),
        cursor,
        done: cursor === null,
      };
    } catch (error) {
      reportFailure(error);
      throw error;
    }
  };
  return useCursorList<ClassStudent, StatusFilters>(fetchPage, {
    filters: { statuses: [] },
    pageSize: firstPageSize,
  });
}
