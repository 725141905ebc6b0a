// A student who owes part of the year's fees shows their card at the front desk. The scan shows the
// debt; "Collect payment" opens the payment page for that student and class, the rest is paid, the
// receipt opens and goes to the till printer, and the next scan of the same card shows "Paid".
import Database from "better-sqlite3";
import { afterAll, beforeAll, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { demoSchool, signIn } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { cardPrefix, openSchoolFixture, type ScannableStudent, type SchoolFixture } from "./school-fixture";

let sandbox: WindowSandbox;
let school: SchoolFixture;
let kelto: KeltoWindow;
let student: ScannableStudent & { owed: number };

/**
 * A student of the demo school with one enrolment, part of it paid and the rest owed, not yet marked
 * present today.
 */
function indebtedStudent(databasePath: string): ScannableStudent & { owed: number } {
  const db = new Database(databasePath, { readonly: true, fileMustExist: true });
  try {
    const midnight = new Date();
    midnight.setHours(0, 0, 0, 0);
    const found = db
      .prepare<[string, number], ScannableStudent & { owed: number }>(
        `SELECT p.id, p.name || ' ' || p.last AS name, p.card_key AS cardKey,
           COALESCE(e.classroom_id, (SELECT MIN(k.id) FROM classrooms k
             WHERE k.group_id = e.group_id AND k.archived_at IS NULL)) AS classroomId,
           e.total_price - paid.value AS owed
         FROM people p
         JOIN accounts a ON a.school_id = p.school_id AND a.user_type = 'school'
         JOIN enrolments e ON e.student_id = p.id
         JOIN (SELECT enrolment_id, SUM(value) AS value FROM receipts
               WHERE type = 'broker' AND status = 'success' GROUP BY enrolment_id) paid
           ON paid.enrolment_id = e.id
         WHERE a.email = ? AND p.kind = 'student' AND p.left_at IS NULL
           AND paid.value > 0 AND paid.value < e.total_price
           AND (SELECT COUNT(*) FROM enrolments other WHERE other.student_id = p.id) = 1
           AND NOT EXISTS (SELECT 1 FROM attendances t JOIN calendar_events c ON c.id = t.event_id
                           WHERE t.student_id = p.id AND c.date >= ?)
         ORDER BY p.created_at, p.id
         LIMIT 1`,
      )
      .get(demoSchool.email, midnight.getTime());
    if (!found) throw new Error("the demo school has no student in debt to scan");
    return found;
  } finally {
    db.close();
  }
}

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = openSchoolFixture(sandbox.database);
  student = indebtedStudent(sandbox.database);
  school.openSession(student);
  kelto = await launchKelto();
  await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  school?.close();
  await sandbox?.close();
});

/** Types the card's text and Enter as a keyboard-mode scanner does: one key after the other, at once. */
async function scanCard(text: string): Promise<void> {
  const keys = [...text, "\uE007"].flatMap((value) => [
    { type: "keyDown" as const, value },
    { type: "keyUp" as const, value },
  ]);
  await kelto.client.performActions([{ type: "key", id: "wedge", actions: keys }]);
  await kelto.client.releaseActions();
}

const marked = /^(Marked present|Already marked present)$/;

/**
 * Shows the card until the student is marked, and gives the time of that scan. A busy machine may
 * space the keys out like a person typing, or lose one: the scan is then not taken, or names no
 * card, and the card is shown again.
 */
async function scanUntilMarked(text: string): Promise<number> {
  const page = controls(kelto);
  for (let attempt = 1; ; attempt++) {
    const at = Date.now();
    await scanCard(text);
    const shown = await page.waitShown("heading", marked, 4000).then(
      () => true,
      () => false,
    );
    if (shown) return at;
    if (attempt === 6) throw new Error("the card was never taken");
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
    // Past the window in which the same text counts as a repeat.
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, at + 10_500 - Date.now())));
  }
}

const scanDialogText = () =>
  kelto.run<string>(`return document.querySelector('[data-testid="scan-dialog"]')?.textContent ?? "";`);

test("a student in debt is scanned, pays the rest at the desk, gets a receipt and scans as paid", async () => {
  const page = controls(kelto);
  // The scanner listens once the school's settings are read: its panel's button shows then.
  await page.waitShown("button", "Scanner");
  const firstScan = await scanUntilMarked(`${cardPrefix}${student.cardKey}`);
  await kelto.waitFor(
    `document.querySelector('[data-testid="scan-dialog"]')?.textContent.includes(${JSON.stringify(student.name)})`,
  );
  expect(await scanDialogText()).toContain("Debt");
  await kelto.screenshot("journey-money-debt");

  await page.click("button", "Collect payment");
  await kelto.waitFor(
    `location.pathname.endsWith("/u/payments/create-student-payment/") && location.search.includes(${JSON.stringify(student.id)})`,
    20_000,
  );
  // The student and the class come from the scan; what is owed is paid in full.
  await page.fill(/^Paid Amount/, String(student.owed));
  await kelto.screenshot("journey-money-form");
  await page.click("button", "Submit Payment");

  await page.waitShown("heading", "Receipt Details", 20_000);
  const details = await kelto.run<string>(
    `return document.querySelector('[data-testid="receipt-details"]')?.textContent ?? "";`,
  );
  expect(details).toContain(student.name);
  expect(details).toContain("Successful");
  await kelto.screenshot("journey-money-receipt");

  // Under the driver the web view prints nothing: the document handed to the printer is kept instead.
  await kelto.run(`
    const open = window.open.bind(window);
    window.open = (...args) => {
      const opened = open(...args);
      if (opened) opened.print = () => {
        window.__printed = opened.document.documentElement.outerHTML;
        opened.close();
      };
      return opened;
    };`);
  await page.click("button", "Print Receipt");
  await kelto.waitFor(`typeof window.__printed === "string"`, 20_000);
  const printed = await kelto.run<string>(
    `const printout = new DOMParser().parseFromString(window.__printed, "text/html");
     return JSON.stringify({
       title: printout.title,
       styles: [...printout.querySelectorAll("style")].map((style) => style.textContent).join(""),
       sender: printout.querySelector("[data-party=sender]")?.textContent,
       status: printout.querySelector(".pill")?.textContent,
       direction: printout.querySelector(".direction")?.textContent,
     });`,
  );
  const receipt = JSON.parse(printed) as Record<string, string>;
  expect(receipt.title).toMatch(/^Receipt #[0-9A-F]{6}$/);
  expect(receipt.styles).toContain("size: 80mm auto");
  expect(receipt).toMatchObject({ sender: student.name, status: "success", direction: "Payment In" });
  await page.click("button", "Close");
  await page.waitGone("heading", "Receipt Details");

  // The same card within 10 s of the first scan would be taken for a repeat.
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, firstScan + 10_500 - Date.now())));
  await scanUntilMarked(`${cardPrefix}${student.cardKey}`);
  await kelto.waitFor(
    `document.querySelector('[data-testid="scan-dialog"]')?.textContent.includes(${JSON.stringify(student.name)})`,
  );
  const after = await scanDialogText();
  expect(after).toContain("Paid");
  expect(after).not.toContain("Debt");
  await kelto.screenshot("journey-money-paid");
}, 180_000);
