// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loadCatalogue } from "@/i18n/catalogue";
import { createQueryClient, request } from "@/lib/request";
import { LinkStudentDialog } from "./link-student-dialog";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

beforeEach(() => vi.mocked(request).mockReset());
afterEach(cleanup);

const reply = (response: unknown) => ({ response, res: new Response() });
const amina = { _id: "s1", name: "Amina", last: "Belkacem", username: "amina.belkacem" };

async function renderDialog(onLinked = vi.fn(), onOpenChange = vi.fn()) {
  const messages = await loadCatalogue("en");
  render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="Africa/Algiers">
        <LinkStudentDialog parentId="p1" open onOpenChange={onOpenChange} onLinked={onLinked} />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  return userEvent.setup();
}

describe("linking a student to a parent", () => {
  it("searches from two characters on, and a shorter text empties the results without asking", async () => {
    vi.mocked(request).mockResolvedValue(reply({ status: "success", payload: { students: [amina] } }));
    const user = await renderDialog();
    const box = screen.getByLabelText("Search student by username...");
    await user.type(box, "a");
    expect(request).not.toHaveBeenCalled();
    await user.type(box, "m");
    expect(await screen.findByText("@amina.belkacem")).toBeTruthy();
    expect(vi.mocked(request).mock.calls[0]?.slice(0, 2)).toEqual([
      "/classroom/search-school-students",
      { keyword: "am" },
    ]);
    await user.type(box, "{Backspace}");
    await waitFor(() => expect(screen.queryByText("@amina.belkacem")).toBeNull());
    expect(request).toHaveBeenCalledTimes(1);
  });

  it("links only once a relation is chosen, then closes and reloads the parent", async () => {
    vi.mocked(request).mockImplementation(async (path) =>
      path === "/common/add-parent-students"
        ? reply({ status: "success", message: "Parent linked!" })
        : reply({ status: "success", payload: { students: [amina] } }),
    );
    const onLinked = vi.fn();
    const onOpenChange = vi.fn();
    const user = await renderDialog(onLinked, onOpenChange);
    await user.type(screen.getByLabelText("Search student by username..."), "amina");
    const link = await screen.findByRole("button", { name: "Link Amina Belkacem" });
    expect(link).toHaveProperty("disabled", true);
    await user.click(screen.getByRole("combobox", { name: "Relation" }));
    await user.click(await screen.findByRole("option", { name: "Mother" }));
    await user.click(link);
    await waitFor(() => expect(onLinked).toHaveBeenCalled());
    expect(vi.mocked(request).mock.calls.at(-1)?.slice(0, 2)).toEqual([
      "/common/add-parent-students",
      { parentId: "p1", students: ["s1"], relationData: { parentalRelation: "mother" } },
    ]);
    expect(onOpenChange).toHaveBeenCalledWith(false);
  });
});
