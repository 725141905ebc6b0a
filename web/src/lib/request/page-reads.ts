import type { BodyOf, OperationPath } from "@kelto/contract";
import { readAhead } from "./request";

/** One read that a page makes as it opens: the operation's path and the very body the page sends. */
export type PageRead = { path: OperationPath; body: unknown };

// Named by path rather than by operation, so that the schemas of every operation need not be
// built before these reads go out. The platform's reads are all POST.
export function pageRead<Path extends OperationPath>(path: Path, body: BodyOf<Path>): PageRead {
  return { path, body };
}

/** The reads each page makes as it opens, by its path after the locale ("/u/dashboard/"). */
export type PageReads = Readonly<Record<string, () => readonly PageRead[]>>;

/** Sends ahead the reads that the page at `pathname` ("/en/u/dashboard/") makes as it opens. */
export function readPageAhead(pathname: string, reads: PageReads): void {
  const route = pathname.replace(/^\/[a-z]{2}(?=\/)/, "").replace(/\/?$/, "/");
  for (const { path, body } of reads[route]?.() ?? []) readAhead(path, body, "POST");
}
