import { createStore, type StoreApi } from "zustand/vanilla";

/** What a list page asks its server for one page. */
export interface CursorRequest<Filters> {
  /** Null for the first page. */
  cursor: string | null;
  pageSize: number;
  search: string;
  filters: Filters;
}

/** One page as the list page read it from the reply. */
export interface CursorPage<Row> {
  rows: Row[];
  /** Where the next page starts; null or empty when there is none. */
  cursor: string | null;
  done: boolean;
  /** Rows in the whole list, when the server tells it. */
  total?: number;
}

export type CursorListStatus = "loading" | "ready" | "error";

export interface CursorListState<Row, Filters> {
  rows: Row[];
  search: string;
  filters: Filters;
  pageSize: number;
  currentPage: number;
  /** Pages loaded at least once since the last new search, filter or page size. */
  discovered: number;
  done: boolean;
  total: number | undefined;
  status: CursorListStatus;
  /** The failed read's message while `status` is "error". */
  error: string;
}

export interface CursorList<Row, Filters> {
  store: StoreApi<CursorListState<Row, Filters>>;
  /** The first page of what is on screen: used when the list opens. */
  load(): void;
  setSearch(search: string): void;
  setFilters(filters: Filters): void;
  setPageSize(pageSize: number): void;
  goToPage(page: number): void;
  /** The page on screen again, with the same search, filters and cursor. */
  refresh(): void;
  /** The next page, appended under the rows on screen. */
  loadMore(): void;
}

export type FetchPage<Row, Filters> = (request: CursorRequest<Filters>) => Promise<CursorPage<Row>>;

function failureText(error: unknown): string {
  return error instanceof Error ? error.message : typeof error === "string" ? error : "";
}

/**
 * A cursor-paged list. Every read carries the search and filters that are on screen; a new search,
 * filter or page size starts again from no cursor. Each read is numbered and only the newest one's
 * reply is taken, so a slow answer to an older question never replaces a newer one.
 */
export function createCursorList<Row, Filters>(
  fetchPage: () => FetchPage<Row, Filters>,
  initial: { filters: Filters; pageSize?: number; search?: string },
): CursorList<Row, Filters> {
  const store = createStore<CursorListState<Row, Filters>>(() => ({
    rows: [],
    search: initial.search ?? "",
    filters: initial.filters,
    pageSize: initial.pageSize ?? 15,
    currentPage: 1,
    discovered: 1,
    done: false,
    total: undefined,
    status: "loading",
    error: "",
  }));
  // cursors[n - 1] is where page n starts; the first page starts at no cursor.
  let cursors: (string | null)[] = [null];
  let latestRead = 0;

  function read(page: number, append: boolean): void {
    const cursor = cursors[page - 1];
    if (cursor === undefined) return;
    const sequence = ++latestRead;
    const { pageSize, search, filters } = store.getState();
    store.setState({ status: "loading", error: "" });
    fetchPage()({ cursor, pageSize, search, filters }).then(
      (reply) => {
        if (sequence !== latestRead) return;
        const next = reply.cursor === "" ? null : reply.cursor;
        const done = reply.done || next === null;
        if (done) cursors = cursors.slice(0, page);
        else cursors[page] = next;
        store.setState((state) => ({
          rows: append ? [...state.rows, ...reply.rows] : reply.rows,
          currentPage: page,
          discovered: done ? page : Math.max(state.discovered, page),
          done,
          total: reply.total,
          status: "ready",
          error: "",
        }));
      },
      (error: unknown) => {
        if (sequence !== latestRead) return;
        store.setState({ status: "error", error: failureText(error) });
      },
    );
  }

  function restart(
    change: Partial<Pick<CursorListState<Row, Filters>, "search" | "filters" | "pageSize">>,
  ): void {
    cursors = [null];
    store.setState({ ...change, currentPage: 1, discovered: 1, done: false, total: undefined });
    read(1, false);
  }

  return {
    store,
    load: () => restart({}),
    setSearch: (search) => restart({ search }),
    setFilters: (filters) => restart({ filters }),
    setPageSize: (pageSize) => restart({ pageSize }),
    goToPage: (page) => read(page, false),
    refresh: () => read(store.getState().currentPage, false),
    loadMore: () => {
      const { done, currentPage } = store.getState();
      if (!done) read(currentPage + 1, true);
    },
  };
}
