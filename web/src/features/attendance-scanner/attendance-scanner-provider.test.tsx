// @vitest-environment happy-dom
import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ShellEvent } from "@/lib/desktop/shell";
import { createQueryClient } from "@/lib/request";
import { request } from "@/lib/request/request";
import { localStore, storageKeys } from "@/lib/storage";
import scannerTexts from "../../../messages/en/AttendanceScanner.json";
import fingerprintTexts from "../../../messages/en/fingerprint.json";
import { AttendanceScannerProvider } from "./attendance-scanner-provider";
import { useAttendanceScanner } from "./scanner-context";

const push = vi.hoisted(() => vi.fn());
vi.mock("next/navigation", () => ({ useRouter: () => ({ push }) }));
vi.mock("@/lib/request/request", () => ({ request: vi.fn() }));

// The desktop program's script interface, answering each command from `answers`.
type Answer = (args: Record<string, unknown>) => unknown;
const listeners = new Map<string, Set<(delivery: ShellEvent) => void>>();
let answers: Record<string, Answer> = {};
const invoke = vi.fn(async (command: string, args: Record<string, unknown>) => {
  const answer = answers[command];
  if (answer === undefined) throw `no answer for ${command}`;
  return answer(args);
});
const shell = {
  invoke,
  listen: async (event: string, handler: (delivery: ShellEvent) => void) => {
    const set = listeners.get(event) ?? new Set();
    set.add(handler);
    listeners.set(event, set);
    return () => set.delete(handler);
  },
  currentWindow: () => ({ requestUserAttention: async () => {} }),
};
Object.defineProperty(window, "__KELTO__", { value: shell, configurable: true });

const broadcast = (event: string, payload: unknown) =>
  act(async () => {
    for (const handler of listeners.get(event) ?? []) handler({ event, payload });
  });

const status = {
  fingerprint: (state: string) => ({ state, deviceName: null, deviceCount: 1, error: null, checkedAt: 1 }),
  usb: (state: string, deviceId: string | null = null, baudRate: number | null = null) => ({
    state,
    deviceId,
    deviceName: null,
    exclusive: true,
    baudRate,
    error: null,
    checkedAt: 1,
  }),
};

const serialDevice = (id: string) => ({
  id,
  transport: id.startsWith("hid:") ? "hid" : "serial",
  vendorId: 1,
  productId: 2,
  name: "Scanner",
  manufacturer: null,
  serial: null,
  isKeyboard: false,
  likelyScanner: true,
  needsPermission: false,
});

const commandsSent = (command: string) =>
  invoke.mock.calls.filter(([name]) => name === command).map(([, args]) => args);

let scanner: ReturnType<typeof useAttendanceScanner> = null;

function Probe() {
  scanner = useAttendanceScanner();
  return (
    <output data-testid="probe">
      {JSON.stringify({ wedge: scanner?.wedge, usb: scanner?.usb.status.state })}
    </output>
  );
}

async function mount() {
  // A page with a field in focus, as an operator searching a list would have.
  render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider
        locale="en"
        messages={{ AttendanceScanner: scannerTexts, fingerprint: fingerprintTexts }}
        timeZone="UTC"
      >
        <AttendanceScannerProvider>
          <Probe />
          <input aria-label="Search" />
        </AttendanceScannerProvider>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  await act(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
  screen.getByRole("textbox", { name: "Search" }).focus();
}

/** Keys as a scanner in keyboard mode types them: all at once. Answers whether Enter was let through. */
async function wedgeType(text: string) {
  // Keys go wherever the focus is: the page's field, or the dialog once it is open.
  const field = document.activeElement ?? document.body;
  for (const key of text) fireEvent.keyDown(field, { key });
  let enterPassed = true;
  await act(async () => {
    enterPassed = fireEvent.keyDown(field, { key: "Enter" });
  });
  return enterPassed;
}

const replyWith = (payload: unknown) =>
  vi.mocked(request).mockResolvedValueOnce({ response: { status: "success", payload }, res: new Response() });

beforeEach(() => {
  localStorage.clear();
  localStore.setJson(storageKeys.currentAccount, { schoolType: "private", userType: "school" });
  listeners.clear();
  invoke.mockClear();
  vi.mocked(request).mockReset();
  answers = {
    hardware_capabilities: () => ({
      qrScanner: true,
      fingerprint: true,
      cardReader: false,
      labelPrinter: false,
    }),
    qr_scanner_status: () => ({
      state: "idle",
      deviceIndex: null,
      deviceName: null,
      error: null,
      checkedAt: 1,
    }),
    qr_scanner_devices: () => [],
    usb_scanner_status: () => status.usb("idle"),
    usb_scanner_access: () => "granted",
    usb_scanner_devices: () => [],
    fingerprint_status: () => status.fingerprint("disconnected"),
    fingerprint_watch_start: () => status.fingerprint("ready"),
    fingerprint_watch_stop: () => status.fingerprint("ready"),
    fingerprint_close: () => status.fingerprint("ready"),
  };
});

afterEach(cleanup);

describe("attendance scanner provider", () => {
  it("reads a keyboard wedge scan, sends it undebounced and shows the outcome", async () => {
    await mount();
    replyWith({
      outcome: "marked",
      student: { _id: "s1", name: "Amina", last: "Belkacem", username: "amina", profilePicture: "" },
      at: 1,
    });
    expect(await wedgeType("CARD-0042")).toBe(false);
    expect(request).toHaveBeenCalledWith(
      "/attendance/scan",
      { raw: "CARD-0042" },
      { method: "POST", skipDebounce: true },
    );
    expect(screen.getByRole("heading").textContent).toBe("Marked present");
    expect(screen.getByText("Amina Belkacem")).toBeTruthy();
  });

  it("sends a card again after its send failed, and says why it failed", async () => {
    await mount();
    vi.mocked(request).mockRejectedValueOnce(new Error("Network or authentication error"));
    await wedgeType("CARD-0042");
    expect(screen.getByRole("heading").textContent).toBe("The scan could not be sent. Please try again.");
    expect(screen.getByText("Network or authentication error")).toBeTruthy();

    replyWith({ outcome: "not-a-student", at: 2 });
    await wedgeType("CARD-0042");
    expect(request).toHaveBeenCalledTimes(2);
    expect(screen.getByRole("heading").textContent).toBe("This card does not belong to a student");
  });

  it("takes camera and USB scans and stops the wedge while a USB scanner listens", async () => {
    await mount();
    replyWith({ outcome: "unknown-card", at: 3 });
    await broadcast("hardware://qr-scan", { raw: "vudivodu://QRScanner?cardKey=K9", at: 3 });
    expect(vi.mocked(request).mock.calls[0]?.[1]).toEqual({ raw: "vudivodu://QRScanner?cardKey=K9" });
    expect(screen.getByTestId("probe").textContent).toContain('"listening":true');

    await broadcast("hardware://usb-scanner-status", status.usb("listening", "serial:/dev/ttyUSB0"));
    expect(screen.getByTestId("probe").textContent).toContain('"listening":false');
    expect(await wedgeType("CARD-0043")).toBe(true);
    expect(request).toHaveBeenCalledTimes(1);
  });

  it("leads from a result to the payment wizard for the student and the class", async () => {
    await mount();
    replyWith({
      outcome: "marked",
      student: { _id: "s1", name: "Amina", last: "", username: "amina", profilePicture: "" },
      item: {
        _id: "g1",
        title: "3AS",
        type: "group",
        payment: {
          status: "debt",
          debt: 500,
          paid: 0,
          totalPrice: null,
          deadline: null,
          remaining: null,
          remainingUnit: null,
          unitPrice: null,
        },
      },
      at: 1,
    });
    await wedgeType("CARD-0042");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Collect payment" })));
    expect(push).toHaveBeenCalledWith("/en/u/payments/create-student-payment/?student=s1&classroom=g1");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("starts the camera only with permission, and keeps the camera it started for next time", async () => {
    answers.qr_scanner_devices = () => [
      { index: 0, name: "Built-in", description: "" },
      { index: 2, name: "Desk camera", description: "" },
    ];
    localStore.set(storageKeys.scannerDevice, "2");
    answers.camera_permission = () => false;
    await mount();
    expect(scanner?.deviceIndex).toBe(2);
    await act(async () => scanner?.start());
    expect(scanner?.status).toMatchObject({ state: "denied", error: "Camera access was refused" });
    expect(commandsSent("qr_scanner_start")).toEqual([]);

    answers.camera_permission = () => true;
    answers.qr_scanner_start = (args) => ({
      state: "running",
      deviceIndex: args.deviceIndex,
      deviceName: "Built-in",
      error: null,
      checkedAt: 2,
    });
    await act(async () => scanner?.start(0));
    expect(commandsSent("qr_scanner_start")).toEqual([{ deviceIndex: 0 }]);
    expect(scanner?.status.state).toBe("running");
    expect(localStore.get(storageKeys.scannerDevice)).toBe("0");
  });

  it.each([
    ["a listed serial scanner", "serial:/dev/ttyUSB0", "denied", true],
    ["a keyboard-mode scanner with access", "hid:0001:0002", "granted", true],
    ["a keyboard-mode scanner without access", "hid:0001:0002", "denied", false],
    ["a scanner that is not plugged in", "serial:/dev/ttyUSB7", "granted", false],
  ])("starts the saved USB scanner again: %s", async (_, saved, access, started) => {
    localStore.set(storageKeys.scannerUsb, saved);
    localStore.set(storageKeys.scannerUsbBaud, "9600");
    answers.usb_scanner_access = () => access;
    answers.usb_scanner_devices = () => [serialDevice("serial:/dev/ttyUSB0"), serialDevice("hid:0001:0002")];
    answers.usb_scanner_start = (args) => status.usb("listening", String(args.deviceId), 115200);
    await mount();
    expect(commandsSent("usb_scanner_start")).toEqual(started ? [{ deviceId: saved, baudRate: 9600 }] : []);
    // The rate the scanner answered is the one kept for next time.
    expect(localStore.get(storageKeys.scannerUsbBaud)).toBe(started ? "115200" : "9600");
  });

  it("keeps the fingerprint watch running while the reader is ready, and sends its scans", async () => {
    await mount();
    expect(commandsSent("fingerprint_watch_start")).toHaveLength(0);
    await broadcast("hardware://fingerprint-status", status.fingerprint("ready"));
    await broadcast("hardware://fingerprint-status", status.fingerprint("capturing"));
    expect(commandsSent("fingerprint_watch_start")).toHaveLength(1);

    replyWith({ outcome: "unknown-finger", at: 4 });
    await broadcast("hardware://fingerprint-scan", { template: "TPL", version: "nbis-1", at: 4 });
    expect(request).toHaveBeenCalledWith(
      "/attendance/scan-fingerprint",
      { template: "TPL" },
      { method: "POST", skipDebounce: true },
    );
    expect(screen.getByRole("heading").textContent).toBe("Fingerprint not recognised");

    await broadcast("hardware://fingerprint-status", status.fingerprint("disconnected"));
    expect(commandsSent("fingerprint_watch_stop")).toHaveLength(1);
    cleanup();
    expect(commandsSent("fingerprint_watch_stop")).toHaveLength(1);
  });
});
