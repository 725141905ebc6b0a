import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { useStore } from "zustand";
import { type CursorList, type CursorListState, createCursorList, type FetchPage } from "./cursor-list";

export type UseCursorList<Row, Filters> = CursorListState<Row, Filters> &
  Omit<CursorList<Row, Filters>, "store" | "load">;

/**
 * The one cursor-paging hook of the list pages. `fetchPage` may change on every render; each read
 * uses the newest one. The first page is read when the list mounts.
 */
export function useCursorList<Row, Filters>(
  fetchPage: FetchPage<Row, Filters>,
  initial: { filters: Filters; pageSize?: number; search?: string },
): UseCursorList<Row, Filters> {
  const latestFetch = useRef(fetchPage);
  useLayoutEffect(() => {
    latestFetch.current = fetchPage;
  });
  const [list] = useState(() => createCursorList(() => latestFetch.current, initial));
  const state = useStore(list.store);
  useEffect(() => {
    list.load();
  }, [list]);
  return {
    ...state,
    setSearch: list.setSearch,
    setFilters: list.setFilters,
    setPageSize: list.setPageSize,
    goToPage: list.goToPage,
    refresh: list.refresh,
    loadMore: list.loadMore,
  };
}
