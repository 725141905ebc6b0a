import { describe, expect, it } from "vitest";
import { type CursorPage, type CursorRequest, createCursorList } from "./cursor-list";

type Filters = { paymentStatus: string[] };

/** A server whose replies the test releases one by one, in any order. */
function heldServer() {
  const calls: {
    request: CursorRequest<Filters>;
    answer(page: CursorPage<string>): void;
    fail(error: Error): void;
  }[] = [];
  const fetchPage = (request: CursorRequest<Filters>) =>
    new Promise<CursorPage<string>>((resolve, reject) => {
      calls.push({ request, answer: resolve, fail: reject });
    });
  return { calls, fetchPage };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function openList() {
  const server = heldServer();
  const list = createCursorList<string, Filters>(() => server.fetchPage, {
    filters: { paymentStatus: [] },
    pageSize: 15,
  });
  list.load();
  return { server, list };
}

describe("cursor-paged list", () => {
  it("keeps the search and filters on screen when paging and changing the page size", async () => {
    const { server, list } = openList();
    list.setSearch("amina");
    list.setFilters({ paymentStatus: ["debt"] });
    server.calls.at(-1)?.answer({ rows: ["a", "b"], cursor: "c2", done: false });
    await settle();

    list.goToPage(2);
    expect(server.calls.at(-1)?.request).toEqual({
      cursor: "c2",
      pageSize: 15,
      search: "amina",
      filters: { paymentStatus: ["debt"] },
    });
    list.setPageSize(50);
    expect(server.calls.at(-1)?.request).toEqual({
      cursor: null,
      pageSize: 50,
      search: "amina",
      filters: { paymentStatus: ["debt"] },
    });
    list.refresh();
    expect(server.calls.at(-1)?.request).toMatchObject({ cursor: null, search: "amina" });
  });

  it("never lets a late reply overwrite a newer one", async () => {
    const { server, list } = openList();
    list.setSearch("yacine");
    const [first, second] = server.calls.slice(-2);
    second?.answer({ rows: ["yacine"], cursor: null, done: true });
    await settle();
    first?.answer({ rows: ["everyone", "else"], cursor: "c2", done: false });
    await settle();
    expect(list.store.getState()).toMatchObject({ rows: ["yacine"], done: true, status: "ready" });
  });

  it("ends a failed read in an error state, not a spinner", async () => {
    const { server, list } = openList();
    server.calls[0]?.fail(new Error("Network or authentication error"));
    await settle();
    expect(list.store.getState()).toMatchObject({
      status: "error",
      error: "Network or authentication error",
    });
  });

  it("appends the next page on Load More and starts again without a cursor on a new search", async () => {
    const { server, list } = openList();
    server.calls[0]?.answer({ rows: ["a", "b"], cursor: "c2", done: false });
    await settle();
    list.loadMore();
    expect(server.calls[1]?.request.cursor).toBe("c2");
    server.calls[1]?.answer({ rows: ["c"], cursor: null, done: true });
    await settle();
    expect(list.store.getState()).toMatchObject({
      rows: ["a", "b", "c"],
      currentPage: 2,
      discovered: 2,
      done: true,
    });

    list.loadMore();
    expect(server.calls).toHaveLength(2);
    list.setSearch("b");
    expect(server.calls[2]?.request).toMatchObject({ cursor: null, search: "b" });
    expect(list.store.getState()).toMatchObject({
      currentPage: 1,
      discovered: 1,
      done: false,
      status: "loading",
    });
  });

  it("remembers the cursors of the pages it has seen when going back and forth", async () => {
    const { server, list } = openList();
    server.calls[0]?.answer({ rows: ["a"], cursor: "c2", done: false });
    await settle();
    list.goToPage(2);
    server.calls[1]?.answer({ rows: ["b"], cursor: "c3", done: false });
    await settle();
    list.goToPage(1);
    server.calls[2]?.answer({ rows: ["a"], cursor: "c2", done: false });
    await settle();
    list.goToPage(3);
    expect(server.calls[3]?.request.cursor).toBe("c3");
    expect(list.store.getState().discovered).toBe(2);
  });
});
