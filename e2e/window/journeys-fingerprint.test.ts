// A student's finger is saved at the front desk through the enrolment dialog, from the result of
// the student's card scan, on the reader SDK stand-in; the same finger put down again later marks
// the student present, and another finger is refused.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import {
  connectUsbScanner,
  deviceOptions,
  fakeReader,
  prepareReader,
  startUsbScanner,
  type UsbScanner,
} from "./attendance-devices";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { cardPrefix, openSchoolFixture, type SchoolFixture } from "./school-fixture";

let sandbox: WindowSandbox;
let school: SchoolFixture;
let scratch: string;
let serial: UsbScanner;
let reader: string;
let kelto: KeltoWindow;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = openSchoolFixture(sandbox.database);
  scratch = await mkdtemp(path.join(tmpdir(), "kelto-fingerprint-"));
  serial = await startUsbScanner("serial");
  reader = await prepareReader(path.join(scratch, "reader"));
  kelto = await launchKelto(deviceOptions({ scanner: serial, reader }));
  await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  await serial?.stop();
  school?.close();
  await sandbox?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

const dialogHolds = (text: string) =>
  `[...document.querySelectorAll('[role="dialog"]')].some((dialog) => dialog.textContent.includes(${JSON.stringify(text)}))`;

test("a finger saved from the result of the student's card scan marks the student present", async () => {
  const page = controls(kelto);
  const student = school.studentWithoutSession();
  await connectUsbScanner(kelto, serial);

  // The card finds no session of the student's class; the result still offers to save a finger.
  serial.scan(`${cardPrefix}${student.cardKey}`);
  await page.waitShown("heading", "No session running right now");
  await page.click("button", "Add fingerprint");
  await page.waitShown("heading", "Fingerprint");
  await kelto.waitFor(dialogHolds(student.name));

  // Three captures of the same finger, lifted in between: never put down in quite the same place.
  await page.click("button", "Right index");
  for (const done of [1, 2, 3]) {
    await kelto.waitFor(dialogHolds("Place the Right index on the reader"));
    await fakeReader(reader, "press", "1", String(done - 1));
    await kelto.waitFor(dialogHolds(done < 3 ? `${done} of 3` : "Right index saved"), 20_000);
    await fakeReader(reader, "lift");
  }
  expect(school.savedFingers(student.id)).toEqual(["right-index"]);
  await kelto.screenshot("journey-fingerprint-saved");

  // Back on the list, the saved finger is there; the reader goes back to the attendance watch.
  await page.click("button", "Back");
  await page.waitShown("button", "Remove");
  await page.click("button", "Close");
  await page.waitGone("heading", "Fingerprint");
  expect(await kelto.invoke("fingerprint_status")).toMatchObject({ ok: true, value: { state: "ready" } });

  // Once the class is in session, the same finger, put down once more, marks the student present.
  school.openSession(student);
  expect(school.presentToday(student.id)).toBe(0);
  await fakeReader(reader, "press", "1", "3");
  await page.waitShown("heading", "Marked present", 20_000);
  await kelto.waitFor(dialogHolds(student.name));
  await fakeReader(reader, "lift");
  expect(school.presentToday(student.id)).toBe(1);
  await kelto.screenshot("journey-fingerprint-marked");
  await page.click("button", "Close");
  await page.waitGone("heading", "Marked present");

  // Someone else's finger matches nobody, and marks nobody.
  await fakeReader(reader, "press", "2", "0");
  await page.waitShown("heading", "Fingerprint not recognised", 20_000);
  await fakeReader(reader, "lift");
  expect(school.presentToday(student.id)).toBe(1);
  // The watch and the dialog took turns with the reader: the stand-in saw no misuse of its SDK.
  await fakeReader(reader, "violations");
});
