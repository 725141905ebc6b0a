export interface PaginatorInput {
  pageSize: number;
  /** Rows in the whole list, when the server tells it. */
  total?: number;
  /** The server has said there is no page after the last one discovered. */
  done: boolean;
  currentPage: number;
  /** Pages whose cursor is known: the ones loaded so far. */
  discovered: number;
}

export type PageButton = { kind: "page"; page: number; disabled: boolean } | { kind: "gap" };

export interface PaginatorLayout {
  buttons: PageButton[];
  /** The last page a cursor can reach now; later ones wait until it has been loaded. */
  highestReachable: number;
  canPrevious: boolean;
  canNext: boolean;
  /** The count after "of" in the label, or null when the number of pages is not known yet. */
  pageCount: number | null;
}

/** Which page buttons a cursor-paged list shows, and which of them can be pressed. */
export function paginatorLayout({
  pageSize,
  total,
  done,
  currentPage,
  discovered,
}: PaginatorInput): PaginatorLayout {
  const reachableByCursor = done ? discovered : discovered + 1;
  if (total !== undefined) {
    const totalPages = Math.ceil(total / Math.max(1, pageSize));
    const shown = Math.min(discovered, totalPages);
    const pages: (number | "gap")[] = range(1, shown);
    if (shown < totalPages) {
      pages.push(shown + 1);
      if (shown + 2 < totalPages) pages.push("gap");
      if (shown + 1 < totalPages) pages.push(totalPages);
    }
    const highestReachable = Math.min(reachableByCursor, totalPages);
    return layout(pages, highestReachable, currentPage, currentPage < totalPages, totalPages);
  }
  const pages: (number | "gap")[] = range(1, discovered);
  if (!done) pages.push(discovered + 1);
  return layout(pages, reachableByCursor, currentPage, !done, done ? discovered : null);
}

function range(first: number, last: number): number[] {
  return Array.from({ length: Math.max(0, last - first + 1) }, (_, index) => first + index);
}

function layout(
  pages: (number | "gap")[],
  highestReachable: number,
  currentPage: number,
  nextPossible: boolean,
  pageCount: number | null,
): PaginatorLayout {
  return {
    buttons: pages.map((page) =>
      page === "gap" ? { kind: "gap" } : { kind: "page", page, disabled: page > highestReachable },
    ),
    highestReachable,
    canPrevious: currentPage > 1,
    canNext: nextPossible && currentPage < highestReachable,
    pageCount,
  };
}
