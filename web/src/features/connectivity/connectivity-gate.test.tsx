// @vitest-environment happy-dom
import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { NetStatus } from "@/lib/desktop/bridge";
import connectivity from "../../../messages/en/connectivity.json";

const bridge = vi.hoisted(() => ({
  probeNetwork: vi.fn<() => Promise<NetStatus>>(),
  onNetworkStatus: vi.fn<(callback: (status: NetStatus) => void) => Promise<() => void>>(),
}));
vi.mock("@/lib/desktop/bridge", () => ({ getDesktopBridge: () => bridge }));

const { ConnectivityGate } = await import("./connectivity-gate");

function status(online: boolean): NetStatus {
  return { online, apiReachable: online, endpoint: "", checkedAt: 1, latencyMs: null, error: null };
}

function showGate() {
  return render(
    <NextIntlClientProvider locale="en" messages={{ connectivity }}>
      <ConnectivityGate />
    </NextIntlClientProvider>,
  );
}

afterEach(() => {
  cleanup();
  vi.resetAllMocks();
});

describe("ConnectivityGate", () => {
  it("shows the offline dialog after a probe says so and hides it on the next online status", async () => {
    let push: (status: NetStatus) => void = () => {};
    bridge.onNetworkStatus.mockImplementation(async (callback) => {
      push = callback;
      return () => {};
    });
    bridge.probeNetwork.mockResolvedValue(status(false));
    showGate();
    const dialog = await screen.findByRole("alertdialog", { name: "No internet connection" });
    expect(dialog.textContent).toContain("Kelto needs an internet connection to work.");
    act(() => push(status(true)));
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("checks again on the button: the checking text, a disabled button, and the dialog stays while offline", async () => {
    bridge.onNetworkStatus.mockResolvedValue(() => {});
    bridge.probeNetwork.mockResolvedValueOnce(status(false));
    showGate();
    const retry = await screen.findByRole("button", { name: "Try again" });
    let answer: (value: NetStatus) => void = () => {};
    bridge.probeNetwork.mockReturnValueOnce(new Promise((resolve) => (answer = resolve)));
    await userEvent.setup().click(retry);
    const checking = screen.getByRole("button", { name: "Checking connection…" });
    expect(checking).toHaveProperty("disabled", true);
    await act(async () => answer(status(false)));
    expect(screen.getByRole("button", { name: "Try again" })).toHaveProperty("disabled", false);
    expect(screen.getByRole("alertdialog")).toBeTruthy();
  });

  it("keeps the verdict when a probe fails, and ends a subscription that registers after it went away", async () => {
    const end = vi.fn();
    let register: (end: () => void) => void = () => {};
    bridge.onNetworkStatus.mockReturnValue(new Promise((resolve) => (register = resolve)));
    bridge.probeNetwork.mockRejectedValue("net_probe failed");
    const gate = showGate();
    await act(async () => {});
    expect(screen.queryByRole("alertdialog")).toBeNull();
    gate.unmount();
    await act(async () => register(end));
    expect(end).toHaveBeenCalledOnce();
  });
});
