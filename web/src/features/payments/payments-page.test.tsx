// @vitest-environment happy-dom
import type { Receipt } from "@kelto/contract";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { type SensitiveAccess, SensitiveAccessProvider } from "@/components/list";
import { printDocument } from "@/lib/printing";
import { loadPage } from "@/lib/request/page-load";
import { request } from "@/lib/request/request";
import dashboard from "../../../messages/en/dashboard.json";
import general from "../../../messages/en/general.json";
import listsTable from "../../../messages/en/listsTable.json";
import payments from "../../../messages/en/payments.json";
import pinProtection from "../../../messages/en/pinProtection.json";
import { PaymentsPage } from "./payments-page";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));
vi.mock("@/lib/request/page-load", () => ({ loadPage: vi.fn() }));
vi.mock("@/lib/printing", async (original) => ({
  ...(await original<typeof import("@/lib/printing")>()),
  printDocument: vi.fn(async () => ({ success: true })),
}));

const messages = { dashboard, general, listsTable, payments, pinProtection };

type Sent = { path: string; body: Record<string, unknown> };
let sent: Sent[] = [];

const paidIn: Receipt = {
  _id: "aa11bb22cc33dd44ee55ff66",
  value: 4000,
  date: new Date(2026, 2, 5, 10, 15).getTime(),
  status: "success",
  type: "broker",
  gateway: "cash",
  paidAsset: "groupPayment",
  assest: { title: "3AM - A" },
  sender: { _id: "s1", name: "Amina", last: "Benali" },
  receiver: "École El Fadjr",
};
const pack: Receipt = {
  _id: "bb22cc33dd44ee55ff66aa11",
  value: 2500,
  date: new Date(2026, 2, 4, 9, 0).getTime(),
  status: "pending",
  type: "vendor",
  subType: "premium",
  gateway: "cib",
  sender: null,
  receiver: "GUMB SARL",
};

const stats = [
  { title: "total_amount", value: 154000, valueType: "currency" },
  { title: "total_transactions", value: 42 },
  { title: "successful_transactions", value: 39 },
  { title: "pending_failed_transactions", value: 3 },
];

beforeEach(() => {
  sent = [];
  vi.mocked(loadPage).mockReset();
  vi.mocked(printDocument).mockClear();
  vi.mocked(request).mockImplementation(async (path, body) => {
    const fields = body as Record<string, unknown>;
    sent.push({ path, body: fields });
    let response: unknown;
    if (path === "/payment/get-receipts") {
      response = fields.statsOnly
        ? { status: "success", payload: { stats } }
        : { status: "success", payload: { receipts: [paidIn, pack], cursor: "next-1", isDone: false } };
    } else if (path === "/payment/get-receipt") {
      // The platform may send the receipt as the payload itself.
      response = { status: "success", payload: { ...paidIn, note: "Deuxième tranche" } };
    } else if (path === "/classroom/get-settings") {
      response = { status: "success", payload: { settings: { classroomCode: "1234" } } };
    } else throw new Error(`unexpected ${path}`);
    return { response, res: new Response() };
  });
});
afterEach(() => {
  cleanup();
  localStorage.clear();
});

function renderPage(schoolType = "private", access: SensitiveAccess = { hasPin: false, isUnlocked: true }) {
  localStorage.setItem("currentAccount", JSON.stringify({ _id: "school", schoolType }));
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="UTC">
        <SensitiveAccessProvider value={access}>
          <PaymentsPage />
        </SensitiveAccessProvider>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
}

const pageReads = () => sent.filter((call) => call.path === "/payment/get-receipts" && !call.body.statsOnly);
const lastPageRead = () => pageReads().at(-1)?.body;
const rowOf = (text: string) => screen.getByText(text).closest("tr") as HTMLTableRowElement;

describe("the payments page", () => {
  it("reads the statistics and the first 15 receipts, and shows each row's money", async () => {
    renderPage();
    await screen.findByText("#AA11BB");
    expect(lastPageRead()).toEqual({ pagination: { cursor: null, numItems: 15 }, keyword: "" });
    expect(sent.some((call) => call.body.statsOnly === true)).toBe(true);
    const row = within(rowOf("#AA11BB"));
    expect(row.getByText("Group payment · 3AM - A")).toBeTruthy();
    expect(row.getByText("4,000 DA")).toBeTruthy();
    expect(row.getByText("Successful")).toBeTruthy();
    expect(row.getByText("Exchange")).toBeTruthy();
    const packRow = within(rowOf("#BB22CC"));
    // No sender: the platform's company paid in its place.
    expect(packRow.getAllByText("GUMB SARL")).toHaveLength(2);
    expect(packRow.getByText("KELTO Pack (premium)")).toBeTruthy();
    expect(packRow.getByText("Pending")).toBeTruthy();
    expect(screen.queryByPlaceholderText("Search...")).toBeNull();
  });

  it("applies the filters, keeps them through Refresh and paging, and drops them by their tags", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("#AA11BB");
    await user.click(screen.getByRole("button", { name: /Filter/ }));
    const dialog = within(await screen.findByRole("dialog", { name: "Filter Receipts" }));
    await user.click(dialog.getByRole("button", { name: "Failed" }));
    await user.click(dialog.getByRole("button", { name: "KELTO Pack" }));
    await user.type(dialog.getByLabelText("Min Amount"), "1000");
    await user.click(dialog.getByRole("button", { name: "Apply Filters" }));
    const filtered = { status: "failed", type: "vendor", amountRange: { min: 1000, max: null } };
    await waitFor(() =>
      expect(lastPageRead()).toEqual({
        pagination: { cursor: null, numItems: 15 },
        keyword: "",
        filters: filtered,
      }),
    );
    expect(screen.getByRole("button", { name: "Remove Amount Range" })).toBeTruthy();
    await screen.findByText("#AA11BB");

    await user.click(screen.getByRole("button", { name: "2" }));
    await waitFor(() =>
      expect(lastPageRead()).toMatchObject({ pagination: { cursor: "next-1" }, filters: filtered }),
    );
    await screen.findByText("#AA11BB");

    const reads = pageReads().length;
    await user.click(screen.getByRole("button", { name: "Refresh" }));
    await waitFor(() => expect(pageReads().length).toBe(reads + 1));
    expect(lastPageRead()).toEqual({
      pagination: { cursor: null, numItems: 15 },
      keyword: "",
      filters: filtered,
    });
    expect(screen.getByRole("button", { name: "Remove Failed" })).toBeTruthy();

    // Reopened, the dialog shows what is applied.
    await user.click(await screen.findByRole("button", { name: /Filter/ }));
    const again = within(await screen.findByRole("dialog", { name: "Filter Receipts" }));
    expect(again.getByRole("button", { name: "Failed" }).getAttribute("aria-pressed")).toBe("true");
    expect((again.getByLabelText("Min Amount") as HTMLInputElement).value).toBe("1000");
    await user.keyboard("{Escape}");

    await user.click(await screen.findByRole("button", { name: "Remove Failed" }));
    await waitFor(() =>
      expect(lastPageRead()?.filters).toEqual({ type: "vendor", amountRange: { min: 1000, max: null } }),
    );
    await user.click(await screen.findByRole("button", { name: "Clear All" }));
    await waitFor(() =>
      expect(lastPageRead()).toEqual({ pagination: { cursor: null, numItems: 15 }, keyword: "" }),
    );
  });

  it("refuses a negative amount and an inverted date range", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("#AA11BB");
    await user.click(screen.getByRole("button", { name: /Filter/ }));
    const dialog = within(await screen.findByRole("dialog", { name: "Filter Receipts" }));
    const max = dialog.getByLabelText("Max Amount");
    await user.type(max, "-50");
    expect((max as HTMLInputElement).value).toBe("50");
    await user.type(dialog.getByLabelText("Min Amount"), "80");
    expect(dialog.getByRole("alert").textContent).toBe(payments.filters.invalidRange);
    expect(dialog.getByRole("button", { name: "Apply Filters" }).hasAttribute("disabled")).toBe(true);
  });

  it("opens a row's receipt as the platform reads it", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("#AA11BB");
    await user.click(within(rowOf("#AA11BB")).getByText("4,000 DA"));
    const dialog = within(await screen.findByRole("dialog", { name: "Receipt Details" }));
    await dialog.findByText("Deuxième tranche");
    expect(sent.find((call) => call.path === "/payment/get-receipt")?.body).toEqual({
      receiptId: paidIn._id,
    });
    expect(dialog.getByText("Amina Benali")).toBeTruthy();
  });

  it("prints the selected receipts as one A4 landscape list, and nothing before a row is chosen", async () => {
    const user = userEvent.setup();
    renderPage();
    await screen.findByText("#AA11BB");
    const print = screen.getByRole("button", { name: "Print Selected" });
    expect(print.hasAttribute("disabled")).toBe(true);
    await user.click(within(rowOf("#BB22CC")).getByRole("checkbox", { name: "Select row" }));
    await user.click(print);
    expect(printDocument).toHaveBeenCalledTimes(1);
    const asked = vi.mocked(printDocument).mock.calls[0]?.[0];
    expect(asked).toMatchObject({ target: "window", paper: "a4-landscape" });
    const document = new DOMParser().parseFromString(asked?.document.text ?? "", "text/html");
    expect(document.title).toBe("Payments - 1 receipts");
    expect(document.querySelectorAll("tbody tr")).toHaveLength(1);
  });

  it("hides the statistics behind the PIN while it is locked", async () => {
    renderPage("private", { hasPin: true, isUnlocked: false, requestUnlock: vi.fn() });
    await screen.findByText("#AA11BB");
    expect(await screen.findByText("Click to unlock content")).toBeTruthy();
  });

  it.each([
    ["private", ["Payment In", "Payment Out"]],
    ["public", ["Payment Out"]],
  ])("offers a %s school the payments it takes", async (schoolType, choices) => {
    const user = userEvent.setup();
    renderPage(schoolType);
    await user.click(screen.getByRole("button", { name: "Add Payment" }));
    const dialog = within(await screen.findByRole("dialog", { name: "Add Payment" }));
    const offered = dialog.getAllByRole("button").map((button) => button.textContent);
    expect(offered.filter((label) => label !== "")).toEqual(choices);
    await user.click(dialog.getByRole("button", { name: "Payment Out" }));
    expect(loadPage).toHaveBeenCalledWith("/en/u/payments/create-payment-out/");
  });
});
