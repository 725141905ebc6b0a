// A student who owes part of the year's fees shows their card at the front desk. The scan shows the
// debt; "Collect payment" opens the payment page for that student and class, the rest is paid, the
// receipt opens and goes to the till printer, and the next scan of the same card shows "Paid".
import { execFile } from "node:child_process";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import { afterAll, beforeAll, expect, test } from "vitest";
import { printPageToPdf, readPrintout } from "./card-printing";
import { controls, pressEscape } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { scanByWedge } from "./keyboard-wedge";
import { signIn } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { cardPrefix, openSchoolFixture, type ScannableStudent, type SchoolFixture } from "./school-fixture";

let sandbox: WindowSandbox;
let school: SchoolFixture;
let kelto: KeltoWindow;
let student: ScannableStudent & { owed: number };
let home: string;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = openSchoolFixture(sandbox.database);
  student = school.indebtedStudent();
  school.openSession(student);
  home = await mkdtemp(path.join(tmpdir(), "kelto-money-"));
  kelto = await launchKelto({ home });
  await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  school?.close();
  await sandbox?.close();
  if (home) await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

const marked = /^(Marked present|Already marked present)$/;

const scanDialogText = () =>
  kelto.run<string>(`return document.querySelector('[data-testid="scan-dialog"]')?.textContent ?? "";`);

test("a student in debt is scanned, pays the rest at the desk, gets a receipt and scans as paid", async () => {
  const page = controls(kelto);
  // The scanner listens once the school's settings are read: its panel's button shows then.
  await page.waitShown("button", "Scanner");
  const firstScan = await scanByWedge(kelto, `${cardPrefix}${student.cardKey}`, marked);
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
  await pressEscape(kelto);
  await page.waitGone("heading", "Receipt Details");

  // The same card within 10 s of the first scan would be taken for a repeat.
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, firstScan + 10_500 - Date.now())));
  await scanByWedge(kelto, `${cardPrefix}${student.cardKey}`, marked);
  await kelto.waitFor(
    `document.querySelector('[data-testid="scan-dialog"]')?.textContent.includes(${JSON.stringify(student.name)})`,
  );
  const after = await scanDialogText();
  expect(after).toContain("Paid");
  expect(after).not.toContain("Debt");
  await kelto.screenshot("journey-money-paid");
}, 180_000);

/**
 * On the payments list, `steps` run once the rows are there; they end with the print button
 * focused, for the key press that opens the printout's window.
 */
function paymentsScript(steps: string): string {
  return `(() => {
  if (window.top !== window) return;
  if (!location.pathname.endsWith("/u/payments/")) {
    if (location.pathname.includes("/u/")) location.href = "/en/u/payments/";
    return;
  }
  const rows = () => [...document.querySelectorAll("tbody tr")].filter((row) =>
    row.querySelector('[role="checkbox"][aria-label="Select row"]'));
  const hydrated = () => Object.keys(document.body ?? {}).some((key) => key.startsWith("__reactProps"));
  const until = (test) => new Promise((resolve) => {
    const timer = setInterval(() => { if (test()) { clearInterval(timer); resolve(); } }, 100);
  });
  const button = (label) => [...document.querySelectorAll("button")].find((each) => each.textContent.trim() === label);
  // A dialog gives its first button the focus as it opens: the print button takes it back at once.
  const keepFocus = (label) => {
    const hold = () => { const found = button(label); if (found && document.activeElement !== found) found.focus(); };
    document.addEventListener("focusin", hold, true);
    setInterval(hold, 100);
    hold();
  };
  (async () => {
    await until(() => hydrated() && rows().length > 3);
    ${steps}
  })();
})();
`;
}

test("the receipt prints on an 80 mm roll and the chosen receipts on an A4 landscape sheet", async () => {
  // The driven window prints nothing; the same signed-in home is printed from without the driver.
  await kelto.close();
  const receiptPdf = await printPageToPdf(
    home,
    paymentsScript(`
    rows()[0].querySelector("td:nth-child(5) div").click();
    await until(() => document.querySelector('[data-testid="receipt-details"]'));
    keepFocus("Print Receipt");`),
    "money-receipt",
    { pressEnter: true },
  );
  // The printout's letter spacing comes back as blanks inside words.
  const textOf = (page: { text: string } | undefined) => (page?.text ?? "").replace(/\s+/g, "");
  const receipt = textOf((await readPrintout(receiptPdf))[0]);
  // 80 mm is 227 points; the roll's length is the printer's business.
  expect(await pageSize(receiptPdf)).toEqual({ width: 227, height: expect.any(Number) });
  expect(receipt).toContain(student.name.replace(/\s+/g, ""));
  expect(receipt).toContain("PAYMENTIN");
  expect(receipt).toContain(`${student.owed.toLocaleString("en-US")}DA`);

  const listPdf = await printPageToPdf(
    home,
    paymentsScript(`
    for (let index = 0; index < 4; index++) {
      const box = () => rows()[index].querySelector('[role="checkbox"][aria-label="Select row"]');
      box().click();
      await until(() => box().getAttribute("aria-checked") === "true");
    }
    keepFocus("Print Selected");`),
    "money-list",
    { pressEnter: true },
  );
  const list = textOf((await readPrintout(listPdf))[0]);
  expect(await pageSize(listPdf)).toEqual({ width: 842, height: 595 });
  expect(list).toContain("4Transaction(s)");
  expect(list).toContain(student.name.replace(/\s+/g, ""));
}, 240_000);

/** The first page's size in points, as pdfinfo reads it. */
async function pageSize(pdf: string): Promise<{ width: number; height: number }> {
  const { stdout } = await promisify(execFile)("pdfinfo", [pdf]);
  const match = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(stdout);
  return { width: Math.round(Number(match?.[1])), height: Math.round(Number(match?.[2])) };
}
