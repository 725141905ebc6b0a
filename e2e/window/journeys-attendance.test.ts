// Students of the demo school show their cards at the front desk: through a serial scanner, the
// camera, a scanner in keyboard mode typing into the window, and a USB keyboard-mode scanner
// plugged in after the serial one was pulled out. Each scan shows its outcome, and the presence
// is in the platform's database.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import {
  deviceOptions,
  prepareCamera,
  prepareReader,
  startUsbScanner,
  type UsbScanner,
} from "./attendance-devices";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { cardPrefix, openSchoolFixture, type ScannableStudent, type SchoolFixture } from "./school-fixture";

let sandbox: WindowSandbox;
let school: SchoolFixture;
let students: ScannableStudent[];
let scratch: string;
let home: string;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = openSchoolFixture(sandbox.database);
  students = school.scannableStudents(4);
  scratch = await mkdtemp(path.join(tmpdir(), "kelto-attendance-"));
  home = path.join(scratch, "home");
});

afterAll(async () => {
  school?.close();
  await sandbox?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

const student = (index: number): ScannableStudent => {
  const found = students[index];
  if (!found) throw new Error(`no student ${index} to scan`);
  return found;
};

/** The scan dialog's outcome heading and the student it names. */
async function expectOutcome(kelto: KeltoWindow, outcome: string, who: ScannableStudent): Promise<void> {
  const page = controls(kelto);
  await page.waitShown("heading", outcome);
  await kelto.waitFor(
    `document.querySelector('[data-testid="scan-dialog"]')?.textContent.includes(${JSON.stringify(who.name)})`,
  );
}

async function closeOutcome(kelto: KeltoWindow): Promise<void> {
  await kelto.client.performActions([
    {
      type: "key",
      id: "keyboard",
      actions: [
        { type: "keyDown", value: "\uE00C" },
        { type: "keyUp", value: "\uE00C" },
      ],
    },
  ]);
  await kelto.client.releaseActions();
  await kelto.waitFor(`document.querySelector('[data-testid="scan-dialog"]') === null`);
}

/** Opens the header's scanner panel, unless it is open. */
async function openPanel(kelto: KeltoWindow): Promise<void> {
  if (await controls(kelto).isShown("heading", "Scanner")) return;
  await controls(kelto).click("button", "Scanner");
  await controls(kelto).waitShown("heading", "Scanner");
}

/** The USB scanner's state once it is `awaited`, or after some 10 s. */
async function usbState(kelto: KeltoWindow, awaited: string): Promise<string | undefined> {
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

/** Picks the USB device in the panel, as the operator does, and waits until it listens. */
async function connectUsbScanner(kelto: KeltoWindow, scanner: UsbScanner): Promise<void> {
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
  expect(await usbState(kelto, "listening")).toBe("listening");
}

/** Types `text` and Enter as a keyboard-mode scanner does: one key after the other, at once. */
async function typeAsScanner(kelto: KeltoWindow, text: string): Promise<void> {
  const keys = [...text, "\uE007"].flatMap((value) => [
    { type: "keyDown" as const, value },
    { type: "keyUp" as const, value },
  ]);
  await kelto.client.performActions([{ type: "key", id: "wedge", actions: keys }]);
  await kelto.client.releaseActions();
}

describe("cards at the front desk", () => {
  let kelto: KeltoWindow;
  let serial: UsbScanner;

  beforeAll(async () => {
    serial = await startUsbScanner("serial");
    const cameras = await prepareCamera(path.join(scratch, "camera"), `${cardPrefix}${student(1).cardKey}`);
    const reader = await prepareReader(path.join(scratch, "reader"));
    kelto = await launchKelto(deviceOptions({ scanner: serial, cameras, reader, home }));
    await signIn(kelto);
  });

  afterAll(async () => {
    await kelto?.close();
    await serial?.stop();
  });

  test("a card on the serial scanner marks the student; the same text again is a repeat", async () => {
    const first = student(0);
    await connectUsbScanner(kelto, serial);
    serial.scan(`${cardPrefix}${first.cardKey}`);
    await expectOutcome(kelto, "Marked present", first);
    expect(school.presentToday(first.id)).toBe(1);
    await kelto.screenshot("journey-scan-serial");

    // The same text within 10 s is not sent again.
    serial.scan(`${cardPrefix}${first.cardKey}`);
    await controls(kelto).waitShown("heading", "Card already scanned");
    // Another text of the same card is sent, and the platform already has the student.
    serial.scan(first.cardKey);
    await expectOutcome(kelto, "Already marked present", first);
    expect(school.presentToday(first.id)).toBe(1);
    await closeOutcome(kelto);
  });

  test("the camera reads a card's QR code and marks the student", async () => {
    const second = student(1);
    await openPanel(kelto);
    await controls(kelto).click("button", "Turn scanner on");
    await expectOutcome(kelto, "Marked present", second);
    expect(school.presentToday(second.id)).toBe(1);
    await kelto.screenshot("journey-scan-camera");
    // The camera keeps seeing the card: a repeat, not a second request.
    await controls(kelto).waitShown("heading", "Card already scanned");
    expect(school.presentToday(second.id)).toBe(1);
    expect(await kelto.invoke("qr_scanner_stop")).toMatchObject({ ok: true });
    await closeOutcome(kelto);
  });

  test("pulling the serial scanner out leaves it waiting to come back", async () => {
    serial.unplug();
    await openPanel(kelto);
    expect(await usbState(kelto, "disconnected")).toBe("disconnected");
    // The panel keeps the scanner, so that the operator can give up on it.
    await controls(kelto).waitShown("button", "Disconnect");
    await kelto.screenshot("journey-scan-unplugged");
  });

  test("with no USB scanner listening, a scanner typing into the window marks the student", async () => {
    const third = student(2);
    await typeAsScanner(kelto, `${cardPrefix}${third.cardKey}`);
    await expectOutcome(kelto, "Marked present", third);
    expect(school.presentToday(third.id)).toBe(1);
    await closeOutcome(kelto);
  });
});

test("a keyboard-mode USB scanner plugged in next marks the student", async () => {
  const hid = await startUsbScanner("hid");
  // The same home: the school is still signed in, and the window looks for its last scanner.
  const kelto = await launchKelto(deviceOptions({ scanner: hid, home }));
  try {
    await kelto.waitFor(`location.pathname.includes("/u/") && document.readyState === "complete"`, 30_000);
    await connectUsbScanner(kelto, hid);
    const fourth = student(3);
    hid.scan(`${cardPrefix}${fourth.cardKey}`);
    await expectOutcome(kelto, "Marked present", fourth);
    expect(school.presentToday(fourth.id)).toBe(1);
    await kelto.screenshot("journey-scan-hid");
  } finally {
    await kelto.close();
    await hid.stop();
  }
});
