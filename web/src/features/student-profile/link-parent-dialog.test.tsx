// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { WithProfileCatalogue } from "@/components/profile/profile-test-catalogue";
import { request } from "@/lib/request/request";
import studentProfile from "../../../messages/en/studentProfile.json";
import { LinkParentDialog } from "./link-parent-dialog";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

let searches: unknown[] = [];
beforeEach(() => {
  searches = [];
  vi.mocked(request).mockImplementation(async (_path, body) => {
    searches.push(body);
    const keyword = (body as { keyword: string }).keyword;
    return {
      response: {
        status: "success",
        payload: { parents: [{ _id: "p1", name: "Karim", last: "Benali", username: `${keyword}.benali` }] },
      },
      res: new Response(),
    };
  });
});
afterEach(cleanup);

describe("link parent dialog", () => {
  it("searches from the second character, empties the results below it, and waits for a relation", async () => {
    const user = userEvent.setup();
    render(
      <WithProfileCatalogue extra={{ studentProfile }}>
        <LinkParentDialog open onOpenChange={() => {}} studentId="s1" onLinked={() => {}} />
      </WithProfileCatalogue>,
    );
    const box = screen.getByRole("textbox", { name: "Search parent by username..." });
    await user.type(box, "k");
    expect(searches).toEqual([]);
    await user.type(box, "a");
    expect(await screen.findByText("@ka.benali")).toBeTruthy();
    expect(searches).toEqual([{ keyword: "ka" }]);
    expect(screen.getByRole("button", { name: "Link Karim Benali" })).toHaveProperty("disabled", true);
    await user.type(box, "{Backspace}");
    expect(screen.queryByText("@ka.benali")).toBeNull();
    expect(searches).toHaveLength(1);
  });
});
