// The attendance devices in the real window: a fake serial scanner on a umockdev test bed, a fake
// camera (a GStreamer plug-in playing QR frames) and the reader SDK stand-in.
import { execFile } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import { fakes, startUsbScanner, type UsbScanner } from "./attendance-devices";
import { type KeltoWindow, type LaunchOptions, launchKelto } from "./kelto-window";
import { pageHydrated, waitForPath } from "./pages";

const run = promisify(execFile);

/** Frames of a QR code showing `text`, and the cameras.json that the plug-in reads. */
async function prepareCamera(folder: string, text: string): Promise<string> {
  await run(path.join(fakes, "kelto-fake-camera-frames"), [folder, "mjpeg", text]);
  return path.join(folder, "cameras.json");
}

/** The window with every device of the fixture attached. */
function deviceOptions(scanner: UsbScanner, cameras: string, reader: string): LaunchOptions {
  return {
    prefix: ["umockdev-wrapper"],
    environment: {
      UMOCKDEV_DIR: scanner.umockdevDir,
      GST_PLUGIN_PATH: fakes,
      KELTO_FAKE_CAMERAS: cameras,
      LD_LIBRARY_PATH: fakes,
      KELTO_FAKE_READER: reader,
    },
  };
}

/**
 * A signed-out window ends on the login page; listeners set up before it got there would go
 * with the page they were set up on.
 */
async function settleOnLoginPage(kelto: KeltoWindow): Promise<void> {
  await waitForPath(kelto, "/en/login/");
  await kelto.waitFor(pageHydrated);
}

/** Starts recording "hardware://qr-scan" payloads in the page as `window.__scans`. */
async function recordScans(kelto: KeltoWindow): Promise<void> {
  const listening = await kelto.settle(`
    window.__scans = [];
    await window.__KELTO__.listen("hardware://qr-scan", (event) => window.__scans.push(event.payload));`);
  expect(listening.ok).toBe(true);
}

let scratch: string;
let scanner: UsbScanner;
let cameras: string;
let reader: string;

beforeAll(async () => {
  scratch = await mkdtemp(path.join(tmpdir(), "kelto-devices-"));
  scanner = await startUsbScanner("serial");
  cameras = await prepareCamera(path.join(scratch, "camera"), "KELTO-CARD-CAMERA-7");
  reader = path.join(scratch, "reader");
  await run(path.join(fakes, "..", "fake_reader"), [reader, "reset"]);
});

afterAll(async () => {
  await scanner?.stop();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

describe("scans reach the page", () => {
  let kelto: KeltoWindow;

  beforeAll(async () => {
    kelto = await launchKelto(deviceOptions(scanner, cameras, reader));
    await settleOnLoginPage(kelto);
    await recordScans(kelto);
  });

  afterEach(async () => {
    await kelto.run("window.__scans.length = 0;");
  });

  afterAll(async () => {
    await kelto?.close();
  });

  test("a card on the serial scanner arrives with its text", async () => {
    const started = await kelto.invoke<{ state: string; deviceId: string }>("usb_scanner_start", {
      deviceId: scanner.deviceId,
    });
    expect(started).toMatchObject({ ok: true, value: { deviceId: scanner.deviceId } });
    // A scan typed before the port is open would be lost.
    const listening = await kelto.settle<string>(`
      for (let tries = 0; ; tries++) {
        const status = await window.__KELTO__.invoke("usb_scanner_status");
        if (status.state === "listening" || tries === 100) return status.state;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }`);
    expect(listening).toEqual({ ok: true, value: "listening" });
    scanner.scan("KELTO-CARD-0042");
    await kelto.waitFor(`window.__scans.some((scan) => scan.raw === "KELTO-CARD-0042")`);
    const scans = await kelto.run<{ raw: string; at: number }[]>("return window.__scans;");
    expect(scans).toHaveLength(1);
    expect(scans[0].at).toBeGreaterThan(Date.now() - 60_000);
    expect(await kelto.invoke("usb_scanner_stop")).toMatchObject({ ok: true });
  });

  test("a QR code in front of the camera arrives with its text", async () => {
    const started = await kelto.invoke("qr_scanner_start", { deviceIndex: 0 });
    expect(started).toMatchObject({ ok: true, value: { deviceIndex: 0 } });
    await kelto.waitFor(`window.__scans.some((scan) => scan.raw === "KELTO-CARD-CAMERA-7")`);
    expect(await kelto.invoke("qr_scanner_stop")).toMatchObject({ ok: true });
  });
});

test("closing the window with every worker running ends the program cleanly", async () => {
  const kelto = await launchKelto(deviceOptions(scanner, cameras, reader));
  try {
    await settleOnLoginPage(kelto);
    const pid = await kelto.programPid();
    for (const [command, args, state] of [
      ["qr_scanner_start", { deviceIndex: 0 }, "running"],
      ["usb_scanner_start", { deviceId: scanner.deviceId }, "listening"],
      ["fingerprint_watch_start", {}, "ready"],
    ] as const)
      expect(await kelto.invoke(command, args), command).toMatchObject({ ok: true, value: { state } });
    await kelto.client.closeWindow().catch(() => {});
    expect(await kelto.programExit(5_000)).toBe(0);
    expect(() => process.kill(pid, 0)).toThrow();
  } finally {
    await kelto.close();
  }
});
