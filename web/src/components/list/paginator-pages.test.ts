import { describe, expect, it } from "vitest";
import { type PageButton, paginatorLayout } from "./paginator-pages";

const labels = (buttons: PageButton[]) =>
  buttons.map((button) => (button.kind === "gap" ? "..." : button.page));

describe("cursor paginator", () => {
  it.each([
    [120, [1, 2, 3]],
    [500, [1, 2, "...", 10]],
    [100, [1, 2]],
  ])("a total of %i rows, 50 a page and one page discovered gives %j", (total, expected) => {
    const layout = paginatorLayout({ pageSize: 50, total, done: false, currentPage: 1, discovered: 1 });
    expect(labels(layout.buttons)).toEqual(expected);
    expect(layout.pageCount).toBe(Math.ceil(total / 50));
  });

  it("only lets the cursor reach the page after the discovered ones, even with a total", () => {
    const layout = paginatorLayout({ pageSize: 50, total: 500, done: false, currentPage: 1, discovered: 1 });
    expect(layout.buttons).toEqual([
      { kind: "page", page: 1, disabled: false },
      { kind: "page", page: 2, disabled: false },
      { kind: "gap" },
      { kind: "page", page: 10, disabled: true },
    ]);
    expect(layout.canNext).toBe(true);
  });

  it("shows a done list without a total as its discovered pages, with the count in the label", () => {
    const layout = paginatorLayout({ pageSize: 15, done: true, currentPage: 2, discovered: 3 });
    expect(labels(layout.buttons)).toEqual([1, 2, 3]);
    // Once the list is done the numbers take over: Next only ever asks for an undiscovered page.
    expect(layout).toMatchObject({ pageCount: 3, canPrevious: true, canNext: false, highestReachable: 3 });
    expect(layout.buttons.every((button) => button.kind === "page" && !button.disabled)).toBe(true);
  });

  it("offers one page beyond the discovered ones while the list goes on, and no count", () => {
    const layout = paginatorLayout({ pageSize: 15, done: false, currentPage: 1, discovered: 2 });
    expect(labels(layout.buttons)).toEqual([1, 2, 3]);
    expect(layout).toMatchObject({ pageCount: null, canPrevious: false, canNext: true, highestReachable: 3 });
  });
});
