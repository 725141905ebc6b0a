// @vitest-environment happy-dom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { CircleDollarSign } from "lucide-react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { StatCard } from "@/components/list/stat-card";
import { WithCatalogue } from "@/components/list/with-catalogue";
import { type Alert, onAlert } from "@/lib/alerts";
import { request } from "@/lib/request";
import { PinGate } from "./pin-gate";
import { lockPin, pinLockStore, restorePinLock, setPinConfig, unlock } from "./pin-lock";
import { PinProtectionProvider } from "./pin-protection-provider";

vi.mock("@/lib/request", async (original) => ({
  ...(await original<typeof import("@/lib/request")>()),
  request: vi.fn(),
}));

const answerSettings = (settings: Record<string, unknown>) =>
  vi
    .mocked(request)
    .mockResolvedValue({ response: { status: "success", payload: { settings } }, res: new Response() });

let alerts: Alert[] = [];
let stopListening = () => {};

beforeEach(() => {
  alerts = [];
  stopListening = onAlert((alert) => alerts.push(alert));
  // The lock is one for the page: each test starts from a fresh page's state.
  lockPin();
  pinLockStore.setState({ hasPin: true, classroomCode: "" });
  vi.mocked(request).mockReset();
});

afterEach(() => {
  cleanup();
  stopListening();
});

function renderProtected() {
  return render(
    <WithCatalogue>
      <PinProtectionProvider>
        <StatCard
          label="Total Amount"
          value={125000}
          valueType="currency"
          icon={CircleDollarSign}
          tone="blue"
          isSensitive
        />
        <PinGate>
          <p>Salaries of March</p>
        </PinGate>
      </PinProtectionProvider>
    </WithCatalogue>,
  );
}

describe("PIN protection", () => {
  it("shows the region at once for a school whose settings hold no PIN", async () => {
    answerSettings({ language: "fr" });
    renderProtected();
    expect(await screen.findByText("Salaries of March")).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Click to unlock content" })).toBeNull();
    expect(screen.getByText("125,000 DA")).toBeTruthy();
  });

  it("types only digits, unlocks with the right PIN and shows every protected view", async () => {
    answerSettings({ classroomCode: "4821" });
    const user = userEvent.setup();
    renderProtected();
    expect(screen.getByText("•••• DA")).toBeTruthy();
    await user.click(await screen.findByRole("button", { name: "Click to unlock content" }));

    const digitBoxes = within(await screen.findByRole("group", { name: "Enter PIN Code" }));
    await user.keyboard("12a");
    expect(digitBoxes.map((box) => box.value)).toEqual(["1", "2", "", ""]);
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Unlock" }).disabled).toBe(true);

    await user.keyboard("99");
    await waitFor(() =>
      expect(alerts.at(-1)).toMatchObject({ status: "error", message: "Incorrect PIN code" }),
    );
    await waitFor(() => expect(digitBoxes.map((box) => box.value)).toEqual(["", "", "", ""]));
    expect(pinLockStore.getState().isUnlocked).toBe(false);

    await user.click(digitBoxes[0] as HTMLInputElement);
    await user.keyboard("4821");
    await waitFor(() =>
      expect(alerts.at(-1)).toMatchObject({ status: "success", message: "Content unlocked successfully" }),
    );
    expect(pinLockStore.getState().isUnlocked).toBe(true);
    expect(screen.getByText("Salaries of March").closest("[inert]")).toBeNull();
    expect(screen.getByText("125,000 DA")).toBeTruthy();
  });

  it("never unlocks when the check fails", async () => {
    vi.mocked(request).mockResolvedValueOnce({
      response: { status: "success", payload: { settings: { classroomCode: "4821" } } },
      res: new Response(),
    });
    vi.mocked(request).mockRejectedValue(new Error("Network or authentication error"));
    const user = userEvent.setup();
    renderProtected();
    await user.click(await screen.findByRole("button", { name: "Click to unlock content" }));
    await screen.findByRole("group", { name: "Enter PIN Code" });
    await user.keyboard("4821");
    await waitFor(() =>
      expect(alerts.at(-1)).toMatchObject({
        status: "error",
        message: "Verification failed. Please try again.",
      }),
    );
    expect(pinLockStore.getState().isUnlocked).toBe(false);
  });

  it("forgets a running unlock when an account change calls lockPin, so the next page load starts locked", () => {
    setPinConfig(true, "4821");
    act(() => unlock());
    expect(localStorage.getItem("pin_protection_unlock_until")).not.toBeNull();
    expect(document.cookie).toMatch(/pin_protection_unlock_until=\d+/);
    lockPin();
    expect(localStorage.getItem("pin_protection_unlock_until")).toBeNull();
    expect(document.cookie).not.toMatch(/pin_protection_unlock_until=\d/);
    restorePinLock();
    expect(pinLockStore.getState().isUnlocked).toBe(false);
  });
});

function within(group: HTMLElement): HTMLInputElement[] {
  return Array.from(group.querySelectorAll("input"));
}
