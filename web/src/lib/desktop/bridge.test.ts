// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { createDesktopBridge } from "./bridge-desktop";
import { createWebFallback, NativeUnsupportedError } from "./bridge-fallback";
import type { DesktopShell, ShellEvent } from "./shell";

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("web fallback", () => {
  const web = createWebFallback();

  it("answers the fallback records, the same objects every time", async () => {
    expect(web.isAvailable).toBe(false);
    expect(await web.hardwareCapabilities()).toEqual({
      qrScanner: false,
      fingerprint: false,
      cardReader: false,
      labelPrinter: false,
    });
    expect(await web.qrScannerStatus()).toBe(await web.stopQrScanner());
    expect(await web.usbScannerStatus()).toMatchObject({
      state: "unsupported",
      exclusive: false,
      checkedAt: 0,
    });
    expect(await web.fingerprintStatus()).toEqual({
      state: "unsupported",
      deviceName: null,
      deviceCount: 0,
      error: null,
      checkedAt: 0,
    });
    expect(await web.listCameras()).toEqual([]);
    expect(await web.usbScannerAccess()).toBe("denied");
    expect(await web.requestCameraPermission()).toBe(false);
  });

  it.each([
    ["startQrScanner", () => web.startQrScanner(0), "QR scanning"],
    ["simulateQrScan", () => web.simulateQrScan("x"), "QR scanning"],
    ["startUsbScanner", () => web.startUsbScanner(), "USB scanner"],
    ["enrolFingerprint", () => web.enrolFingerprint(), "Fingerprint enrolment"],
    ["downloadUpdate", () => web.downloadUpdate("https://x/y"), "In-app update"],
    ["installUpdate", () => web.installUpdate("/tmp/y"), "In-app update"],
  ])("%s rejects with NativeUnsupportedError", async (_method, act, feature) => {
    const failure = await act().catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(NativeUnsupportedError);
    expect(failure).toMatchObject({
      name: "NativeUnsupportedError",
      message: `"${feature}" is only available in the Kelto desktop app.`,
    });
  });

  it("probes with a HEAD that any answer satisfies, and reports an unreachable host without rejecting", async () => {
    const fetch = vi
      .fn()
      .mockResolvedValueOnce(new Response(null))
      .mockRejectedValueOnce(new TypeError("Load failed"));
    vi.stubGlobal("fetch", fetch);
    const reached = await web.probeNetwork();
    expect(reached).toMatchObject({ online: true, apiReachable: true, error: null });
    expect(reached.latencyMs).toBeGreaterThanOrEqual(0);
    expect(fetch).toHaveBeenCalledWith(reached.endpoint, {
      method: "HEAD",
      mode: "no-cors",
      cache: "no-store",
    });
    expect(await web.probeNetwork()).toMatchObject({
      online: navigator.onLine,
      apiReachable: false,
      latencyMs: null,
      error: "Load failed",
    });
  });

  it("probes on the window's online and offline events until unsubscribed", async () => {
    vi.stubGlobal("fetch", vi.fn().mockResolvedValue(new Response(null)));
    const seen = vi.fn();
    const stop = await web.onNetworkStatus(seen);
    window.dispatchEvent(new Event("offline"));
    await vi.waitFor(() => expect(seen).toHaveBeenCalledTimes(1));
    stop();
    window.dispatchEvent(new Event("online"));
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(seen).toHaveBeenCalledTimes(1);
  });

  it("opens an external address in a new browsing context without an opener", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await web.openExternal("https://kelto.app/help");
    expect(open).toHaveBeenCalledWith("https://kelto.app/help", "_blank", "noopener");
    open.mockRestore();
  });
});

/** A shell that records commands and can broadcast events to every listener. */
function fakeShell(replies: Record<string, unknown> = {}) {
  const calls: [string, Record<string, unknown>][] = [];
  const listeners = new Map<string, Set<(delivery: ShellEvent) => void>>();
  const shell: DesktopShell = {
    invoke: async (command, args) => {
      calls.push([command, args]);
      if (command in replies) return replies[command];
      throw `${command} failed`;
    },
    listen: async (event, handler) => {
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      return () => set.delete(handler);
    },
  };
  const emit = (event: string, payload: unknown) => {
    for (const handler of listeners.get(event) ?? []) handler({ event, payload });
  };
  return { shell, calls, emit };
}

describe("desktop bridge", () => {
  it("sends null for arguments not given, and one object per command", async () => {
    const fake = fakeShell({
      usb_scanner_start: {},
      fingerprint_enrol: {},
      qr_scanner_start: {},
      net_probe: {},
    });
    const bridge = createDesktopBridge(() => fake.shell);
    await bridge.startUsbScanner();
    await bridge.enrolFingerprint();
    await bridge.startQrScanner(2);
    await bridge.probeNetwork();
    expect(fake.calls).toEqual([
      ["usb_scanner_start", { deviceId: null, baudRate: null }],
      ["fingerprint_enrol", { timeoutSeconds: null }],
      ["qr_scanner_start", { deviceIndex: 2 }],
      ["net_probe", {}],
    ]);
  });

  it("rejects with the program's failure text unchanged", async () => {
    const bridge = createDesktopBridge(() => fakeShell().shell);
    await expect(bridge.downloadUpdate("https://x/y")).rejects.toBe("update_download failed");
  });

  it("looks the shell up only when first needed", async () => {
    const locate = vi.fn(() => fakeShell({ hardware_capabilities: {} }).shell);
    const bridge = createDesktopBridge(locate);
    expect(locate).not.toHaveBeenCalled();
    await bridge.hardwareCapabilities();
    await bridge.hardwareCapabilities();
    expect(locate).toHaveBeenCalledTimes(1);
  });

  it("delivers each scan to every subscriber, and ending one leaves the other", async () => {
    const fake = fakeShell();
    const bridge = createDesktopBridge(() => fake.shell);
    const first = vi.fn();
    const second = vi.fn();
    const stopFirst = await bridge.onQrScan(first);
    await bridge.onQrScan(second);
    fake.emit("hardware://qr-scan", { raw: "a", at: 1 });
    stopFirst();
    fake.emit("hardware://qr-scan", { raw: "b", at: 2 });
    expect(first.mock.calls).toEqual([[{ raw: "a", at: 1 }]]);
    expect(second.mock.calls).toEqual([[{ raw: "a", at: 1 }], [{ raw: "b", at: 2 }]]);
  });

  it("asks for the user's attention of the informational kind", async () => {
    const requestUserAttention = vi.fn().mockResolvedValue(null);
    const shell = { ...fakeShell().shell, currentWindow: () => ({ requestUserAttention }) };
    await createDesktopBridge(() => shell).alertWindow();
    expect(requestUserAttention).toHaveBeenCalledWith("informational");
  });
});
