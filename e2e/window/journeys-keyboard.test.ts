// The front desk without a mouse: signing in, opening the scanner, scanning a card and collecting
// the payment it asks for, down to the receipt, with key presses alone. The page is only read here
// (what has the focus, whether it shows): nothing is clicked or focused by a script.
import { afterAll, beforeAll, expect, test } from "vitest";
import { controls, type Name, type Role } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { scanByWedge } from "./keyboard-wedge";
import { demoSchool, waitForPath } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { cardPrefix, openSchoolFixture, type ScannableStudent, type SchoolFixture } from "./school-fixture";

const keys = {
  tab: "\uE004",
  enter: "\uE007",
  escape: "\uE00C",
  shift: "\uE008",
  control: "\uE009",
} as const;

let sandbox: WindowSandbox;
let school: SchoolFixture;
let kelto: KeltoWindow;
let student: ScannableStudent;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = openSchoolFixture(sandbox.database);
  [student] = school.scannableStudents(1) as [ScannableStudent];
  kelto = await launchKelto();
});

afterAll(async () => {
  await kelto?.close();
  school?.close();
  await sandbox?.close();
});

type Stroke = { type: "keyDown" | "keyUp"; value: string };

async function strokes(actions: Stroke[]): Promise<void> {
  await kelto.client.performActions([{ type: "key", id: "keyboard", actions }]);
  await kelto.client.releaseActions();
}

const tap = (value: string): Stroke[] => [
  { type: "keyDown", value },
  { type: "keyUp", value },
];

/** Presses each key in turn. */
const press = (...values: string[]) => strokes(values.flatMap(tap));

/** Presses `key` with `held` down, as Shift+Tab or Control+A. */
const chord = (held: string, key: string) =>
  strokes([{ type: "keyDown", value: held }, ...tap(key), { type: "keyUp", value: held }]);

/** Types text into whatever has the focus. */
const type = (text: string) => press(...text);

const reference = (id: string) => ({ "element-6066-11e4-a52e-4f735466cecf": id });

const isFocused = (id: string) =>
  kelto.run<boolean>("return document.activeElement === arguments[0];", reference(id));

/** Whether the focused element draws a focus mark (an outline or a ring) a sighted user sees. */
const focusShown = () =>
  kelto.run<{ what: string; shown: boolean }>(`
    const element = document.activeElement;
    const style = getComputedStyle(element);
    const outline = style.outlineStyle !== "none" && parseFloat(style.outlineWidth) > 0;
    const ring = style.boxShadow !== "none" && style.boxShadow !== "";
    return {
      what: element.outerHTML.slice(0, 160),
      shown: element.matches(":focus-visible") && (outline || ring),
    };`);

/**
 * Moves the focus with Tab (Shift+Tab `backwards`) until it reaches the control, found by its role
 * and name or given as the driver's id, which must then show its focus.
 */
async function tabTo(
  control: [Role, Name] | string,
  { backwards = false, limit = 80 } = {},
): Promise<string> {
  const target = typeof control === "string" ? control : await controls(kelto).find(...control);
  for (let step = 0; step < limit; step++) {
    await (backwards ? chord(keys.shift, keys.tab) : press(keys.tab));
    if (await isFocused(target)) {
      const mark = await focusShown();
      expect(mark.shown, `no focus mark on ${mark.what}`).toBe(true);
      return target;
    }
  }
  throw new Error(`${limit} presses of Tab never reached ${String(control)}`);
}

/** The focus is on the control; else what holds it, for the failure. */
async function expectFocusOn(id: string): Promise<void> {
  const holder = await kelto.run<string>(
    "return document.activeElement === arguments[0] ? 'it' : document.activeElement?.outerHTML.slice(0, 200) ?? 'nothing';",
    reference(id),
  );
  expect(holder).toBe("it");
}

/** The focus is inside the element that `selector` finds. */
const focusInside = (selector: string) =>
  kelto.run<boolean>(
    "return document.querySelector(arguments[0])?.contains(document.activeElement) ?? false;",
    selector,
  );

const scanDialog = '[data-testid="scan-dialog"]';

test("signing in from the login page", async () => {
  await waitForPath(kelto, "/en/login/");
  await tabTo(["textbox", "Email, Phone number or Username"]);
  await type(demoSchool.email);
  await tabTo(["textbox", "Password"]);
  await type(demoSchool.password);
  // Enter in a field sends the form.
  await press(keys.enter);
  await waitForPath(kelto, "/en/u/dashboard/");
  expect(await kelto.run("return localStorage.getItem('kelto.token');")).not.toBeNull();
}, 90_000);

test("the scanner panel opens and closes from its button, and a scan's outcome holds the focus", async () => {
  const page = controls(kelto);
  const button = await tabTo(["button", "Scanner"]);
  await press(keys.enter);
  await page.waitShown("heading", "Scanner");
  expect(await focusInside("[data-radix-popper-content-wrapper]")).toBe(true);
  await kelto.screenshot("journey-keyboard-panel");
  await press(keys.escape);
  await page.waitGone("heading", "Scanner");
  await expectFocusOn(button);

  // A keyboard-mode scanner types the card, all at once, wherever the focus is.
  await scanByWedge(kelto, `${cardPrefix}${student.cardKey}`, "Marked present");
  await kelto.waitFor(
    `document.querySelector('${scanDialog}')?.textContent.includes(${JSON.stringify(student.name)})`,
  );
  expect(await focusInside(scanDialog)).toBe(true);
  // Tab and Shift+Tab go round the dialog's controls, never behind it.
  for (let step = 0; step < 8; step++) {
    await press(keys.tab);
    expect(await focusInside(scanDialog)).toBe(true);
  }
  for (let step = 0; step < 3; step++) {
    await chord(keys.shift, keys.tab);
    expect(await focusInside(scanDialog)).toBe(true);
  }
  expect((await focusShown()).shown).toBe(true);
  await kelto.screenshot("journey-keyboard-scan");
  await press(keys.escape);
  await kelto.waitFor(`document.querySelector('${scanDialog}') === null`);
  // The focus goes back where it was before the scan.
  await expectFocusOn(button);
}, 120_000);

test("the payment the scan asks for is collected through the wizard, down to its receipt", async () => {
  const page = controls(kelto);
  // The same card again within 10 s is a repeat: a scan of a fresh student opens the outcome.
  const [next] = school.scannableStudents(1);
  if (!next) throw new Error("no second student to scan");
  await scanByWedge(kelto, `${cardPrefix}${next.cardKey}`, "Marked present");
  await tabTo(["button", "Collect payment"], { limit: 20 });
  await press(keys.enter);
  await kelto.waitFor(
    `location.pathname.endsWith("/u/payments/create-student-payment/") && location.search.includes(${JSON.stringify(next.id)})`,
    20_000,
  );
  // The school bills fees: one the student has not taken yet is ticked with Space, then paid.
  await page.waitShown("textbox", /^Paid Amount/u);
  const fee = await kelto.run<Record<string, string> | null>(
    `return document.querySelector('[role="checkbox"][aria-checked="false"]');`,
  );
  if (fee === null) throw new Error("the student has every fee already");
  await tabTo(Object.values(fee)[0] ?? "");
  await press(" ");
  await kelto.waitFor(`document.activeElement.getAttribute("aria-checked") === "true"`);
  await tabTo(["textbox", /^Paid Amount/u], { backwards: true });
  await chord(keys.control, "a");
  await type("1000");
  await kelto.screenshot("journey-keyboard-payment");
  await tabTo(["button", "Submit Payment"]);
  await press(keys.enter);
  await page.waitShown("heading", "Receipt Details", 20_000);
  const receipt = '[role="dialog"]:has([data-testid="receipt-details"])';
  expect(await focusInside(receipt)).toBe(true);
  for (let step = 0; step < 6; step++) {
    await press(keys.tab);
    expect(await focusInside(receipt)).toBe(true);
  }
  await kelto.screenshot("journey-keyboard-receipt");
  await press(keys.escape);
  await page.waitGone("heading", "Receipt Details");
  // The form is emptied for the next payment, and the focus waits in its first field.
  expect(
    await kelto.run(
      "return document.activeElement.closest('form') !== null && document.activeElement.localName;",
    ),
  ).toBe("input");
}, 120_000);
