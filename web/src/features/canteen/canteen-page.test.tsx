// @vitest-environment happy-dom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { request } from "@/lib/request/request";
import canteen from "../../../messages/en/canteen.json";
import general from "../../../messages/en/general.json";
import { CanteenPage } from "./canteen-page";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

type Body = Record<string, unknown>;
let sent: { path: string; body: Body }[] = [];
let menu: unknown[] = [];

const couscous = {
  _id: "m1",
  name: "Couscous aux légumes",
  type: "lunch",
  ingredients: ["semoule", "courgette", "carotte", "pois chiches", "navet"],
  isPaid: true,
  price: 300,
  classrooms: [{ _id: "g1", title: "1AM - A" }],
  isPeriodic: true,
  dayOfWeek: 1,
  startDate: new Date(2026, 11, 28, 12).getTime(),
  endDate: new Date(2026, 11, 28, 13).getTime(),
};

beforeEach(() => {
  sent = [];
  menu = [couscous];
  vi.mocked(request).mockImplementation(async (path, body) => {
    sent.push({ path, body: body as Body });
    const reply =
      path === "/cantine/get-canteen"
        ? { status: "success", payload: { cantines: menu } }
        : path === "/classroom/get-classrooms"
          ? {
              status: "success",
              payload: {
                groups: [
                  { _id: "g1", title: "1AM - A" },
                  { _id: "g2", title: "2AM - B" },
                ],
                classrooms: [{ _id: "c9", title: "Not for a grouped school" }],
              },
            }
          : { status: "success", message: "Done." };
    return { response: reply, res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

function renderPage(schoolType = "private") {
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "acc1", userType: "school", schoolType }));
  render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ canteen, general }} timeZone="UTC">
        <CanteenPage />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const calls = (path: string) => sent.filter((call) => call.path === path);

describe("the canteen page", () => {
  it("shows a card's first three ingredients, the rest as a count, and the price", async () => {
    renderPage();
    const card = (await screen.findByText("Couscous aux légumes")).closest("article") as HTMLElement;
    expect(within(card).getByText("semoule")).toBeTruthy();
    expect(within(card).queryByText("pois chiches")).toBeNull();
    expect(within(card).getByText("+2 more")).toBeTruthy();
    expect(within(card).getByText("300 DA")).toBeTruthy();
    expect(within(card).getByText("Weekly")).toBeTruthy();
    expect(card.textContent).toContain("From: Dec 28, 2026 12:00 to: Dec 28, 2026");
  });

  it("tells an empty menu from a search that finds nothing", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("Couscous aux légumes");
    await user.type(screen.getByLabelText("Search menu items..."), "pizza");
    expect(screen.getByText("No menu items found")).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Clear search" }));
    expect(screen.getByText("Couscous aux légumes")).toBeTruthy();
    cleanup();

    menu = [];
    renderPage();
    expect(await screen.findByText("No menu items yet. Click 'Add Menu Item' to get started.")).toBeTruthy();
  });

  it("creates a free meal for a grouped school's groups, then reloads the menu", async () => {
    const user = userEvent.setup();
    renderPage("private");
    await screen.findByText("Couscous aux légumes");
    await user.click(screen.getByRole("button", { name: "Add Menu Item" }));
    const dialog = await screen.findByRole("dialog");
    const create = within(dialog).getByRole("button", { name: "Create" }) as HTMLButtonElement;
    expect(create.disabled).toBe(true);

    await user.type(within(dialog).getByLabelText("Food Name"), "Berkoukes");
    await user.type(within(dialog).getByPlaceholderText("Add ingredient"), "  tomate {Enter}");
    await user.click(await within(dialog).findByRole("button", { name: "2AM - B" }));
    expect(within(dialog).queryByText("Not for a grouped school")).toBeNull();
    expect(calls("/classroom/get-classrooms")[0]?.body).toEqual({
      pagination: { cursor: null, numItems: 20 },
      keyword: "",
      status: "notArchived",
      fetchBy: { userType: "school", userId: "acc1" },
      filters: {},
    });

    fireEvent.change(within(dialog).getByLabelText("Start Time"), { target: { value: "12:00" } });
    fireEvent.change(within(dialog).getByLabelText("End Time"), { target: { value: "17:30" } });
    expect(within(dialog).getByText("Duration cannot exceed 5 hours")).toBeTruthy();
    expect(create.disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText("End Time"), { target: { value: "17:00" } });
    expect(create.disabled).toBe(false);

    const reads = calls("/cantine/get-canteen").length;
    await user.click(create);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    const body = calls("/cantine/create-canteen")[0]?.body;
    expect(body).toMatchObject({
      school: "acc1",
      name: "Berkoukes",
      type: "lunch",
      ingredients: ["tomate"],
      isPaid: false,
      classrooms: ["g2"],
      isPeriodic: false,
    });
    expect(body).not.toHaveProperty("price");
    expect(Number(body?.endDate) - Number(body?.startDate)).toBe(5 * 3_600_000);
    expect(calls("/cantine/get-canteen").length).toBe(reads + 1);
  });

  it("edits an item with its groups named, and deletes one after confirmation", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("Couscous aux légumes");
    await user.click(screen.getByRole("button", { name: "Edit Couscous aux légumes" }));
    const dialog = await screen.findByRole("dialog");
    expect(within(dialog).getByRole("button", { name: "Remove 1AM - A" })).toBeTruthy();
    await user.click(within(dialog).getByRole("button", { name: "Save" }));
    await waitFor(() => expect(calls("/cantine/edit-canteen")).toHaveLength(1));
    expect(calls("/cantine/edit-canteen")[0]?.body).toMatchObject({
      cantineId: "m1",
      cantineData: {
        price: 300,
        dayOfWeek: 1,
        classrooms: ["g1"],
        startDate: couscous.startDate,
        endDate: couscous.endDate,
      },
    });
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    await user.click(screen.getByRole("button", { name: "Delete Couscous aux légumes" }));
    const confirm = await screen.findByRole("alertdialog");
    await user.click(within(confirm).getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(calls("/cantine/delete-canteen")[0]?.body).toEqual({ cantineId: "m1" }));
    await waitFor(() => expect(screen.queryByRole("alertdialog")).toBeNull());
  });
});
