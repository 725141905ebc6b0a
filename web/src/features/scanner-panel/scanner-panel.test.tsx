// @vitest-environment happy-dom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, describe, expect, it, vi } from "vitest";
import type {
  FingerprintStatus,
  ScannerStatus,
  UsbScannerDevice,
  UsbScannerStatus,
} from "@/lib/desktop/bridge";
import AttendanceScanner from "../../../messages/en/AttendanceScanner.json";
import fingerprint from "../../../messages/en/fingerprint.json";
import { ScannerPanel } from "./scanner-panel";
import type { ScannerPanelSource } from "./scanner-source";

const panel = AttendanceScanner.panel;

function usbDevice(id: string, transport: "serial" | "hid", likelyScanner: boolean): UsbScannerDevice {
  return {
    id,
    transport,
    vendorId: 1,
    productId: 2,
    name: `Reader ${id}`,
    manufacturer: null,
    serial: null,
    isKeyboard: transport === "hid",
    likelyScanner,
    needsPermission: false,
  };
}

type Overrides = {
  camera?: Partial<ScannerStatus>;
  usb?: Partial<UsbScannerStatus>;
  reader?: FingerprintStatus["state"];
  source?: Partial<ScannerPanelSource>;
  usbSource?: Partial<ScannerPanelSource["usb"]>;
};

/** A desktop scanner with everything off, a granted access word and one camera. */
function scanner({ camera, usb, reader = "disconnected", source, usbSource }: Overrides = {}) {
  const value: ScannerPanelSource = {
    isSupported: true,
    cameraSupported: true,
    status: {
      state: "idle",
      deviceIndex: 0,
      deviceName: "Front camera",
      error: null,
      checkedAt: 1,
      ...camera,
    },
    devices: [{ index: 0, name: "Front camera", description: "" }],
    deviceIndex: 0,
    start: vi.fn(async () => {}),
    stop: vi.fn(async () => {}),
    refreshDevices: vi.fn(async () => {}),
    usb: {
      status: {
        state: "idle",
        deviceId: null,
        deviceName: null,
        exclusive: true,
        baudRate: null,
        error: null,
        checkedAt: 1,
        ...usb,
      },
      devices: [usbDevice("serial:/dev/ttyACM0", "serial", true)],
      access: "granted",
      start: vi.fn(async () => {}),
      stop: vi.fn(async () => {}),
      refresh: vi.fn(async () => {}),
      requestAccess: vi.fn(async () => {}),
      ...usbSource,
    },
    fingerprint: { state: reader, deviceName: null, deviceCount: 0, error: null, checkedAt: 1 },
    refreshFingerprint: vi.fn(async () => {}),
    wedge: { listening: false },
    ...source,
  };
  return value;
}

function show(source: ScannerPanelSource) {
  return render(
    <NextIntlClientProvider
      locale="en"
      messages={{ AttendanceScanner, fingerprint }}
      timeZone="Africa/Algiers"
    >
      <ScannerPanel source={source} />
    </NextIntlClientProvider>,
  );
}

async function openPanel(source: ScannerPanelSource) {
  const view = show(source);
  await act(async () => fireEvent.click(screen.getByRole("button", { name: panel.button })));
  return { panelBox: screen.getByRole("dialog"), view };
}

function sectionOf(title: string) {
  return screen.getByRole("heading", { name: title }).closest("section") as HTMLElement;
}

const dotOf = (element: HTMLElement) => element.querySelector("[data-tone]")?.getAttribute("data-tone");

function deferred() {
  let resolve!: () => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<void>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

afterEach(cleanup);

describe("scanner panel", () => {
  it.each<[string, Overrides, string]>([
    ["every device off", {}, "grey"],
    ["only the reader ready", { reader: "ready" }, "green"],
    ["the reader capturing", { reader: "capturing" }, "green"],
    ["the camera starting", { camera: { state: "starting" } }, "green"],
    ["the USB scanner listening", { usb: { state: "listening" } }, "green"],
    ["the USB scanner unplugged", { usb: { state: "disconnected" } }, "grey"],
    ["a camera error", { camera: { state: "error" } }, "grey"],
  ])("the button's dot with %s is %s", (_, overrides, tone) => {
    show(scanner(overrides));
    expect(dotOf(screen.getByRole("button", { name: panel.button }))).toBe(tone);
  });

  it.each<[Overrides, string, string, string]>([
    [{}, "grey", "grey", "grey"],
    [
      { camera: { state: "starting" }, usb: { state: "disconnected" }, reader: "capturing" },
      "amber",
      "amber",
      "amber",
    ],
    [
      { camera: { state: "running" }, usb: { state: "listening" }, reader: "ready" },
      "green",
      "green",
      "green",
    ],
    [{ camera: { state: "denied" }, usb: { state: "error" }, reader: "driverMissing" }, "red", "red", "red"],
  ])("section dots for %j", async (overrides, camera, usb, reader) => {
    const source = scanner(overrides);
    await openPanel(source);
    expect(dotOf(sectionOf(panel.state[source.status.state as keyof typeof panel.state]))).toBe(camera);
    expect(dotOf(sectionOf(panel.usbTitle))).toBe(usb);
    expect(dotOf(sectionOf(panel.readerTitle))).toBe(reader);
  });

  it("refreshes the three devices on opening and from the refresh button", async () => {
    const source = scanner();
    await openPanel(source);
    for (const refresh of [source.usb.refresh, source.refreshDevices, source.refreshFingerprint]) {
      expect(refresh).toHaveBeenCalledTimes(1);
    }
    await act(async () => fireEvent.click(screen.getByRole("button", { name: panel.refresh })));
    expect(source.refreshFingerprint).toHaveBeenCalledTimes(2);
  });

  it("outside the desktop program asks for permission and says what is not available", async () => {
    const source = scanner({
      usb: { state: "unsupported" },
      reader: "unsupported",
      usbSource: { devices: [], access: "denied" },
      source: { cameraSupported: false },
    });
    await openPanel(source);
    const usb = sectionOf(panel.usbTitle);
    expect(within(usb).getByText(panel.usbState.unsupported)).toBeTruthy();
    expect(within(usb).getByText(panel.permissionNeeded)).toBeTruthy();
    expect(within(usb).queryByRole("button", { name: panel.connect })).toBeNull();
    await act(async () => fireEvent.click(within(usb).getByRole("button", { name: panel.allow })));
    expect(source.usb.requestAccess).toHaveBeenCalled();
    expect(within(sectionOf(panel.readerTitle)).getByText(fingerprint.state.unsupported)).toBeTruthy();
    expect(screen.getByText(panel.cameraDesktopOnly)).toBeTruthy();
    expect(screen.queryByRole("button", { name: panel.turnOn })).toBeNull();
  });

  it("a scanner pulled out says so beside its name, and can still be given up", async () => {
    await openPanel(
      scanner({ usb: { state: "disconnected", deviceName: "Honeywell 1900", baudRate: null } }),
    );
    const usb = sectionOf(panel.usbTitle);
    expect(within(usb).getByText(`Honeywell 1900 · ${panel.usbState.disconnected}`)).toBeTruthy();
    expect(within(usb).getByRole("button", { name: panel.disconnect })).toBeTruthy();
  });

  it("a listening scanner shows its rate and shared input, and Disconnect is busy until the stop ends", async () => {
    const stopping = deferred();
    const source = scanner({
      usb: { state: "listening", deviceName: "Honeywell 1900", baudRate: 9600, exclusive: false },
      usbSource: { stop: vi.fn(() => stopping.promise) },
    });
    await openPanel(source);
    const usb = sectionOf(panel.usbTitle);
    expect(within(usb).getByText("Honeywell 1900 · 9600 baud")).toBeTruthy();
    expect(within(usb).getByText(panel.notExclusive)).toBeTruthy();
    expect(within(usb).queryByRole("combobox")).toBeNull();
    expect(within(usb).queryByText(panel.permissionNeeded)).toBeNull();

    const disconnect = within(usb).getByRole("button", { name: panel.disconnect }) as HTMLButtonElement;
    await act(async () => fireEvent.click(disconnect));
    expect(source.usb.stop).toHaveBeenCalledTimes(1);
    expect(disconnect.disabled).toBe(true);
    // A failed stop leaves the status alone but frees the button.
    await act(async () => stopping.reject("stop-failed"));
    expect(disconnect.disabled).toBe(false);
  });

  it("an idle scanner offers the likely device, and starts the one chosen", async () => {
    const devices = [usbDevice("hid:1", "hid", false), usbDevice("serial:/dev/ttyUSB0", "serial", true)];
    const source = scanner({ usbSource: { devices }, source: { wedge: { listening: true } } });
    await openPanel(source);
    const usb = sectionOf(panel.usbTitle);
    const picker = within(usb).getByRole("combobox", { name: panel.chooseDevice }) as HTMLSelectElement;
    expect(picker.value).toBe("serial:/dev/ttyUSB0");
    expect([...picker.options].map((option) => [option.text, option.disabled])).toEqual([
      [panel.chooseDevice, true],
      ["HID · Reader hid:1", false],
      ["COM · Reader serial:/dev/ttyUSB0", false],
    ]);
    expect(within(usb).getByText(panel.wedgeHint)).toBeTruthy();

    await act(async () => fireEvent.change(picker, { target: { value: "hid:1" } }));
    expect(source.usb.start).toHaveBeenLastCalledWith("hid:1");
    await act(async () => fireEvent.click(within(usb).getByRole("button", { name: panel.connect })));
    expect(source.usb.start).toHaveBeenLastCalledWith("serial:/dev/ttyUSB0");
  });

  it.each<[string, Overrides, string | null]>([
    ["no device listed", { usbSource: { devices: [] } }, panel.noScanner],
    ["a denied HID scanner", { usb: { state: "denied" } }, panel.inputMonitoring],
  ])("with %s it says what to do", async (_, overrides, text) => {
    await openPanel(scanner(overrides));
    expect(within(sectionOf(panel.usbTitle)).getByText(text as string)).toBeTruthy();
  });

  it("a serial scanner needs no permission, and no likely device means no connect button", async () => {
    await openPanel(
      scanner({
        usbSource: { access: "denied", devices: [usbDevice("serial:/dev/ttyS0", "serial", false)] },
      }),
    );
    const usb = sectionOf(panel.usbTitle);
    expect(within(usb).queryByText(panel.permissionNeeded)).toBeNull();
    expect((within(usb).getByRole("combobox") as HTMLSelectElement).value).toBe("");
    expect(within(usb).queryByRole("button", { name: panel.connect })).toBeNull();
  });

  it("one camera has no picker; the button turns it on with the chosen camera", async () => {
    const starting = deferred();
    const source = scanner({ source: { start: vi.fn(() => starting.promise) } });
    await openPanel(source);
    const camera = sectionOf(panel.state.idle);
    expect(within(camera).getByText("Front camera")).toBeTruthy();
    expect(within(camera).queryByRole("combobox")).toBeNull();
    const turnOn = within(camera).getByRole("button", { name: panel.turnOn }) as HTMLButtonElement;
    await act(async () => fireEvent.click(turnOn));
    expect(source.start).toHaveBeenCalledWith();
    expect(turnOn.disabled).toBe(true);
    await act(async () => starting.resolve());
    expect(turnOn.disabled).toBe(false);
  });

  it("with two cameras, choosing another while running stops then starts on it", async () => {
    const calls: string[] = [];
    const source = scanner({
      camera: { state: "running" },
      source: {
        devices: [
          { index: 0, name: "Front camera", description: "" },
          { index: 1, name: "Desk camera", description: "" },
        ],
        stop: vi.fn(async () => void calls.push("stop")),
        start: vi.fn(async (index?: number) => void calls.push(`start ${index}`)),
      },
    });
    await openPanel(source);
    const camera = sectionOf(panel.state.running);
    expect(within(camera).getByRole("button", { name: panel.turnOff })).toBeTruthy();
    await act(async () =>
      fireEvent.change(within(camera).getByRole("combobox", { name: panel.chooseCamera }), {
        target: { value: "1" },
      }),
    );
    expect(calls).toEqual(["stop", "start 1"]);
  });

  it("a refused camera says where to allow it", async () => {
    await openPanel(
      scanner({ camera: { state: "denied", deviceName: null, error: "Camera access was refused" } }),
    );
    const camera = sectionOf(panel.state.denied);
    expect(within(camera).getByText(panel.noCamera)).toBeTruthy();
    expect(within(camera).getByText("Camera access was refused")).toBeTruthy();
    expect(within(camera).getByText(panel.cameraDenied)).toBeTruthy();
  });
});
