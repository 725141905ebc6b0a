// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { loadCatalogue } from "@/i18n/catalogue";
import { createQueryClient, request } from "@/lib/request";
import { ChangePinDialog } from "./change-pin-dialog";

vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

beforeEach(() => vi.mocked(request).mockReset());
afterEach(cleanup);

const reply = (response: unknown) => ({ response, res: new Response() });

async function renderDialog() {
  const messages = await loadCatalogue("en");
  render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale="en" messages={messages} timeZone="Africa/Algiers">
        <ChangePinDialog branchId="b1" open onOpenChange={() => {}} />
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  return userEvent.setup();
}

/** Types into the boxes of the group labelled `label`, one digit a box. */
async function typeDigits(user: ReturnType<typeof userEvent.setup>, label: string, digits: string) {
  const group = screen.getByRole("group", { name: label });
  const first = group.querySelector("input");
  if (first === null) throw new Error(`no boxes for ${label}`);
  await user.click(first);
  await user.keyboard(digits);
}

describe("changing a branch PIN", () => {
  it("shows the server's refusal under the boxes and stays on the first step", async () => {
    vi.mocked(request).mockResolvedValue(
      reply({ status: "failed", message: "Wrong PIN for El Fadjr Langues" }),
    );
    const user = await renderDialog();
    expect(screen.getByRole("button", { name: "Verify" })).toHaveProperty("disabled", true);
    await typeDigits(user, "Current PIN", "9999");
    await user.click(screen.getByRole("button", { name: "Verify" }));
    expect(await screen.findByRole("alert")).toHaveProperty("textContent", "Wrong PIN for El Fadjr Langues");
    expect(screen.getByText("Verify Current PIN")).toBeTruthy();
  });

  it("refuses different entries without asking the server, then sends the verified PIN with the new one", async () => {
    vi.mocked(request).mockResolvedValue(reply({ status: "success" }));
    const user = await renderDialog();
    await typeDigits(user, "Current PIN", "1234");
    await user.click(screen.getByRole("button", { name: "Verify" }));
    await screen.findByText("Set New PIN");
    expect(vi.mocked(request).mock.calls[0]?.[1]).toEqual({ branchId: "b1", pinCode: "1234" });

    await typeDigits(user, "New PIN", "1234");
    await typeDigits(user, "Confirm New PIN", "1243");
    await user.click(screen.getByRole("button", { name: "Change PIN" }));
    expect(screen.getByRole("alert").textContent).toBe("PINs do not match. Please try again.");
    expect(request).toHaveBeenCalledTimes(1);

    // Any edit clears the error.
    const lastBox = screen.getByRole("group", { name: "Confirm New PIN" }).querySelectorAll("input")[3];
    if (lastBox === undefined) throw new Error("no fourth box");
    await user.click(lastBox);
    await user.keyboard("{Backspace}");
    expect(screen.queryByRole("alert")).toBeNull();
    await user.keyboard("{Backspace}34");
    await user.click(screen.getByRole("button", { name: "Change PIN" }));
    await screen.findByText("PIN Changed Successfully");
    expect(vi.mocked(request).mock.calls[1]).toEqual([
      "/auth/change-pin",
      { branchId: "b1", currentPin: "1234", newPin: "1234" },
      expect.anything(),
    ]);
  });
});
