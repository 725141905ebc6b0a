// @vitest-environment happy-dom
import type { Receipt } from "@kelto/contract";
import { cleanup, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import type { ReactNode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { type Alert, onAlert } from "@/lib/alerts";
import { htmlDocument, printDocument } from "@/lib/printing";
import general from "../../../messages/en/general.json";
import payments from "../../../messages/en/payments.json";
import { ReceiptDetailsDialog } from "./receipt-details-dialog";

vi.mock("@/lib/printing", async (original) => ({
  ...(await original<typeof import("@/lib/printing")>()),
  printDocument: vi.fn(async () => ({ success: true })),
}));

afterEach(() => {
  cleanup();
  vi.mocked(printDocument).mockClear();
});

function shown(children: ReactNode) {
  return render(
    <NextIntlClientProvider locale="en" messages={{ general, payments }} timeZone="UTC">
      {children}
    </NextIntlClientProvider>,
  );
}

const receipt: Receipt = {
  _id: "ff00ee11dd22cc33bb44aa55",
  value: 3000,
  date: new Date(2026, 4, 2, 16, 45).getTime(),
  status: "success",
  type: "broker",
  gateway: "baridimob",
  paidAsset: "groupPayment",
  assest: { title: "3AM - A" },
  sender: { name: "Yacine", last: "Haddad" },
  receiver: "École El Fadjr",
  note: "Deuxième tranche",
};

describe("the receipt details dialog", () => {
  it("shows the receipt and prints it as a till receipt from a window of its own", async () => {
    const onClose = vi.fn();
    shown(<ReceiptDetailsDialog receipt={receipt} open onClose={onClose} />);
    const dialog = screen.getByRole("dialog", { name: "Receipt Details" });
    const details = within(dialog);
    expect(details.getByText("3,000 DA")).toBeTruthy();
    expect(details.getByText("Successful")).toBeTruthy();
    expect(details.getByText("Yacine Haddad")).toBeTruthy();
    for (const [label, value] of [
      ["Paid Asset", "Group payment"],
      ["Asset", "3AM - A"],
      ["Gateway", "baridimob"],
    ] as const) {
      expect(details.getByText(label).nextElementSibling?.textContent).toBe(value);
    }
    expect(details.getByText("Deuxième tranche")).toBeTruthy();

    await userEvent.click(details.getByRole("button", { name: "Print Receipt" }));
    expect(printDocument).toHaveBeenCalledTimes(1);
    const request = vi.mocked(printDocument).mock.calls[0]?.[0];
    expect(request).toMatchObject({ target: "window", paper: "till-80mm" });
    expect(htmlDocument(request?.document ?? (null as never))).toContain("<title>Receipt #FF00EE</title>");

    await userEvent.click(details.getByText("Close", { selector: "button" }));
    expect(onClose).toHaveBeenCalled();
  });

  it("shows nothing without a receipt, and a spinner with Print disabled while one is read", () => {
    const { container } = shown(<ReceiptDetailsDialog receipt={null} open onClose={() => {}} />);
    expect(container.innerHTML).toBe("");
    expect(screen.queryByRole("dialog")).toBeNull();
    cleanup();
    shown(<ReceiptDetailsDialog receipt={null} loading open onClose={() => {}} />);
    expect(screen.getByRole("status", { name: "Loading the receipt…" })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Print Receipt" }).hasAttribute("disabled")).toBe(true);
  });

  it("tells a failed printout, but not a window the web view refused", async () => {
    const alerts: Alert[] = [];
    const stop = onAlert((shownAlert) => alerts.push(shownAlert));
    shown(<ReceiptDetailsDialog receipt={receipt} open onClose={() => {}} />);
    const print = screen.getByRole("button", { name: "Print Receipt" });
    vi.mocked(printDocument).mockResolvedValueOnce({ success: false, error: "Unable to open print window." });
    await userEvent.click(print);
    vi.mocked(printDocument).mockResolvedValueOnce({ success: false, error: "no printer" });
    await userEvent.click(print);
    stop();
    expect(alerts.map((shownAlert) => shownAlert.message)).toEqual(["no printer"]);
  });
});
