// Access cards printed from the real window: a student registered on the creation page gets a card
// whose printed code, read back from the PDF and sent through a serial scanner, marks them present;
// cards printed from the students list lie eight to an A4 page, and every code reads at 150 dpi.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { connectUsbScanner, deviceOptions, startUsbScanner, type UsbScanner } from "./attendance-devices";
import { printCardsToPdf, readPrintout } from "./card-printing";
import { controls } from "./controls";
import { launchKelto } from "./kelto-window";
import { signIn, visit } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { cardPrefix, openSchoolFixture, type SchoolFixture } from "./school-fixture";

let sandbox: WindowSandbox;
let school: SchoolFixture;
let scratch: string;
let home: string;
let serial: UsbScanner;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = openSchoolFixture(sandbox.database);
  scratch = await mkdtemp(path.join(tmpdir(), "kelto-cards-"));
  home = path.join(scratch, "home");
  serial = await startUsbScanner("serial");
});

afterAll(async () => {
  await serial?.stop();
  school?.close();
  await sandbox?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

/** How many cards a page's text holds: each card says it once. */
const cardsOn = (text: string) => text.split("SCAN FOR ACCESS").length - 1;

test("a student registered on the creation page is marked present by the card printed for them", async () => {
  const registered = { name: "Rania", last: "Ouaddah" };
  const driven = await launchKelto({ home });
  try {
    await signIn(driven);
    await visit(driven, "/en/u/students/create/");
    const page = controls(driven);
    await page.fill("First Name", registered.name);
    await page.fill("Last Name", registered.last);
    await page.fill("Phone Number", "0551 23 45 67");
    await page.click("combobox", "Gender");
    await page.click("option", "Female");
    await page.click("button", "Generate password");
    await page.click("button", "Register & Create New");
    await driven.waitFor(`document.body.textContent.includes("Student Created")`);
    await driven.screenshot("journey-card-registered");
  } finally {
    await driven.close();
  }

  // The school enrols the new student in a class that is in session now.
  const [classmate] = school.scannableStudents(1);
  if (classmate === undefined) throw new Error("no class in session to enrol in");
  const student = school.enrolLike(registered.name, registered.last, classmate);

  const pdf = await printCardsToPdf(
    home,
    { search: `${registered.name} ${registered.last}`, count: 1 },
    "card-one",
  );
  const pages = await readPrintout(pdf);
  expect(pages.map((each) => each.codes)).toEqual([[`${cardPrefix}${student.cardKey}`]]);
  expect(pages[0]?.text).toContain(`${registered.name} ${registered.last}`);

  // The code read from the paper, sent through the serial scanner.
  const kelto = await launchKelto(deviceOptions({ scanner: serial, home }));
  try {
    await kelto.waitFor(`location.pathname.includes("/u/") && document.readyState === "complete"`, 30_000);
    await connectUsbScanner(kelto, serial);
    serial.scan(pages[0]?.codes[0] ?? "");
    await controls(kelto).waitShown("heading", "Marked present");
    await kelto.waitFor(
      `document.querySelector('[data-testid="scan-dialog"]')?.textContent.includes(${JSON.stringify(student.name)})`,
    );
    expect(school.presentToday(student.id)).toBe(1);
    await kelto.screenshot("journey-card-scanned");
  } finally {
    await kelto.close();
  }
}, 240_000);

test("cards printed from the list lie eight to an A4 page, and every code reads at 150 dpi", async () => {
  const keys = school.cardKeys();
  for (const [count, perPage] of [
    [8, [8]],
    [9, [8, 1]],
  ] as const) {
    const pages = await readPrintout(await printCardsToPdf(home, { count }, `cards-${count}`));
    expect(pages.map((each) => cardsOn(each.text))).toEqual(perPage);
    expect(pages.map((each) => each.codes.length)).toEqual(perPage);
    const codes = pages.flatMap((each) => each.codes);
    expect(new Set(codes).size).toBe(count);
    for (const code of codes) {
      expect(code.startsWith(cardPrefix)).toBe(true);
      expect(keys.has(code.slice(cardPrefix.length))).toBe(true);
    }
  }
}, 240_000);
