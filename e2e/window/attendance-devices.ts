// The attendance devices for journeys in the real window: a fake USB scanner (serial or keyboard
// mode) on a umockdev test bed of its own, the fake camera playing a QR image, and the reader SDK
// stand-in.
import { type ChildProcessWithoutNullStreams, execFile, spawn } from "node:child_process";
import { mkdir, readdir, writeFile } from "node:fs/promises";
import path from "node:path";
import { createInterface } from "node:readline";
import { promisify } from "node:util";
import QRCode from "qrcode";
import { controls } from "./controls";
import type { KeltoWindow, LaunchOptions } from "./kelto-window";

// Beside the program under test: the test build's, or the one KELTO_TEST_EXECUTABLE names.
const build = path.dirname(
  process.env.KELTO_TEST_EXECUTABLE ?? path.resolve(import.meta.dirname, "../../build/test/kelto-test"),
);
export const fakes = path.join(build, "tests/fakes");
const run = promisify(execFile);

export interface UsbScanner {
  readonly umockdevDir: string;
  readonly deviceId: string;
  /** Sends one card text as a scan, ended as the scanner ends it. */
  scan(text: string): void;
  /** Pulls the scanner's plug. */
  unplug(): void;
  /** Plugs a pulled serial scanner back in, at the same device path. */
  plug(): void;
  stop(): Promise<void>;
}

/** The USB scanner's state once it is `awaited`, or after some 10 s. */
export async function usbState(kelto: KeltoWindow, awaited: string): Promise<string | undefined> {
  const state = await kelto.settle<string>(
    `for (let tries = 0; ; tries++) {
       const status = await window.__KELTO__.invoke("usb_scanner_status");
       if (status.state === args[0] || tries === 100) return status.state;
       await new Promise((resolve) => setTimeout(resolve, 100));
     }`,
    awaited,
  );
  return state.ok ? state.value : state.reason;
}

/** `usb_scanner_fake serial|hid` on a test bed of its own, which lives until its input ends. */
export async function startUsbScanner(kind: "serial" | "hid"): Promise<UsbScanner> {
  const fake: ChildProcessWithoutNullStreams = spawn("umockdev-wrapper", [
    path.join(fakes, "usb_scanner_fake"),
    kind,
  ]);
  fake.stderr.pipe(process.stderr);
  const ended = new Promise((resolve) => fake.once("exit", resolve));
  const values = new Map<string, string>();
  const lines = createInterface({ input: fake.stdout });
  await new Promise<void>((resolve, reject) => {
    fake.once("exit", (code) => reject(new Error(`usb_scanner_fake ended with ${code}`)));
    lines.on("line", (line) => {
      const [name, ...rest] = line.split("=");
      values.set(name ?? "", rest.join("="));
      if (values.has("UMOCKDEV_DIR") && values.has("DEVICE_ID")) resolve();
    });
  });
  const umockdevDir = values.get("UMOCKDEV_DIR") ?? "";
  // The preload reaches the web view's sandbox launcher too, which then looks for the folders it
  // mounts inside the test bed; it mounts the real ones, so an empty stand-in satisfies it.
  await mkdir(path.join(umockdevDir, "sys", "block"), { recursive: true });
  return {
    umockdevDir,
    deviceId: values.get("DEVICE_ID") ?? "",
    scan: (text) => fake.stdin.write(`${text}\n`),
    unplug: () => fake.stdin.write("unplug\n"),
    plug: () => fake.stdin.write("plug\n"),
    async stop() {
      fake.stdin.end();
      await ended;
    },
  };
}

/**
 * A camera that shows the QR code of `text`, drawn here with the `qrcode` package, over and over.
 * Gives the cameras.json that the plug-in reads.
 */
export async function prepareCamera(folder: string, text: string): Promise<string> {
  // The frames tool writes the camera's description for grey frames of its size; the frame it
  // draws is then replaced by this one.
  await run(path.join(fakes, "kelto-fake-camera-frames"), [folder, "grey", "placeholder"]);
  const [frame] = (await readdir(folder)).filter((name) => name.endsWith(".grey"));
  if (frame === undefined) throw new Error("the frames tool wrote no frame");
  const width = 1280;
  const height = 720;
  const pixels = Buffer.alloc(width * height, 0xff);
  const { modules } = QRCode.create(text, { errorCorrectionLevel: "M" });
  const scale = 8;
  const left = Math.floor((width - modules.size * scale) / 2);
  const top = Math.floor((height - modules.size * scale) / 2);
  for (let row = 0; row < modules.size; row++)
    for (let column = 0; column < modules.size; column++) {
      if (!modules.get(row, column)) continue;
      for (let y = 0; y < scale; y++)
        pixels.fill(
          0,
          (top + row * scale + y) * width + left + column * scale,
          (top + row * scale + y) * width + left + (column + 1) * scale,
        );
    }
  await writeFile(path.join(folder, frame), pixels);
  return path.join(folder, "cameras.json");
}

/** A fresh reader SDK stand-in in `folder`: one reader, no finger on it. */
export async function prepareReader(folder: string): Promise<string> {
  await fakeReader(folder, "reset");
  return folder;
}

/** Drives the reader stand-in: "place", "lift", "smudge"... */
export async function fakeReader(folder: string, ...command: string[]): Promise<void> {
  await run(path.join(fakes, "..", "fake_reader"), [folder, ...command]);
}

/** The window with these devices attached. */
export function deviceOptions(devices: {
  scanner?: UsbScanner;
  cameras?: string;
  reader?: string;
  home?: string;
}): LaunchOptions {
  const environment: Record<string, string> = { GST_PLUGIN_PATH: fakes, LD_LIBRARY_PATH: fakes };
  if (devices.scanner) environment.UMOCKDEV_DIR = devices.scanner.umockdevDir;
  if (devices.cameras) environment.KELTO_FAKE_CAMERAS = devices.cameras;
  if (devices.reader) environment.KELTO_FAKE_READER = devices.reader;
  return {
    ...(devices.scanner ? { prefix: ["umockdev-wrapper"] } : {}),
    environment,
    ...(devices.home ? { home: devices.home } : {}),
  };
}

/** Opens the header's scanner panel, unless it is open. */
export async function openPanel(kelto: KeltoWindow): Promise<void> {
  if (await controls(kelto).isShown("heading", "Scanner")) return;
  await controls(kelto).click("button", "Scanner");
  await controls(kelto).waitShown("heading", "Scanner");
}

/** Picks the USB device in the panel, as the operator does, and waits until it listens. */
export async function connectUsbScanner(kelto: KeltoWindow, scanner: UsbScanner): Promise<void> {
  await openPanel(kelto);
  const select = await controls(kelto).find("combobox", "Choose a device");
  // The driver cannot pick from the native list that a select opens; the page sees the same
  // change event as from a pick.
  const picked = await kelto.run<boolean>(
    `const [select, deviceId] = arguments;
     if (![...select.options].some((option) => option.value === deviceId)) return false;
     select.value = deviceId;
     select.dispatchEvent(new Event("change", { bubbles: true }));
     return true;`,
    { "element-6066-11e4-a52e-4f735466cecf": select },
    scanner.deviceId,
  );
  if (!picked) throw new Error(`the panel does not offer ${scanner.deviceId}`);
  await kelto.screenshot(`journey-scan-panel-${scanner.deviceId.split(":")[0]}`);
  // A scan sent before the port is open would be lost.
  const state = await usbState(kelto, "listening");
  if (state !== "listening") throw new Error(`the USB scanner is ${state}, not listening`);
}
