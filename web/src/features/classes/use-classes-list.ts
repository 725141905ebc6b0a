"use client";

import { type ClassroomListRow, type GroupListRow, getClassrooms } from "@kelto/contract";
import { type CursorPage, type CursorRequest, useCursorList } from "@/components/list";
import { reportFailure, useOperation } from "@/lib/request";
import { sessionFetchBy } from "@/lib/session";
import type { UnitKind } from "./class-form";
import { type ClassListFilters, classListBody, noClassFilters } from "./class-list-query";

export type ClassRow = ClassroomListRow | GroupListRow;
export const firstPageSize = 50;

/**
 * The school's classrooms (flat) or groups (grouped), a page at a time. Nothing is asked while the
 * structure is unknown; the page mounts this hook only once it is.
 */
export function useClassesList(kind: UnitKind) {
  const pages = useOperation(getClassrooms, { alert: false });
  const fetchPage = async (request: CursorRequest<ClassListFilters>): Promise<CursorPage<ClassRow>> => {
    try {
      const { reply, succeeded } = await pages.mutateAsync(classListBody(request, sessionFetchBy()));
      if (!succeeded) throw new Error(reply.message ?? "");
      const payload = reply.payload;
      const rows: ClassRow[] = (kind === "group" ? payload?.groups : payload?.classrooms) ?? [];
      const key = kind === "group" ? "groups" : "classrooms";
      const cursor = payload?.cursor?.[key] ?? null;
      // The list ends when no cursor comes back, whatever the done flag says.
      return { rows, cursor, done: cursor === null || payload?.isDone?.[key] === true };
    } catch (error) {
      reportFailure(error);
      throw error;
    }
  };
  return useCursorList<ClassRow, ClassListFilters>(fetchPage, {
    filters: noClassFilters,
    pageSize: firstPageSize,
  });
}
