// Students of the demo school show their cards at the front desk: through a serial scanner, the
// camera, a scanner in keyboard mode typing into the window while the serial one is pulled out, the
// serial one again once it is plugged back in, and a USB keyboard-mode scanner. Each scan shows its outcome, and the presence
// is in the platform's database.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import {
  connectUsbScanner,
  deviceOptions,
  openPanel,
  prepareCamera,
  prepareReader,
  startUsbScanner,
  type UsbScanner,
  usbState,
} from "./attendance-devices";
import { controls, pressEscape, typeAsScanner } from "./controls";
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
  students = school.scannableStudents(5);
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
  await pressEscape(kelto);
  await kelto.waitFor(`document.querySelector('[data-testid="scan-dialog"]') === null`);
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

  test("the serial scanner plugged back in is listened to again, with no one touching the panel", async () => {
    serial.plug();
    expect(await usbState(kelto, "listening")).toBe("listening");
    const fifth = student(4);
    serial.scan(`${cardPrefix}${fifth.cardKey}`);
    await expectOutcome(kelto, "Marked present", fifth);
    expect(school.presentToday(fifth.id)).toBe(1);
    await kelto.screenshot("journey-scan-replugged");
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
