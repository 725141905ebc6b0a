// A teacher's contract set on their profile and their salary paid from the payment-out page; a
// deletion the platform refuses, whose button stays disabled while the dialog says why; and the
// proof of a salary per session printed from the real window.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { printPageToPdf, readPrintout } from "./card-printing";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { fortnightAgo, pickDateSource, signIn, visit } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let scratch: string;
let kelto: KeltoWindow | undefined;
let token: string;
/** A teacher of the demo school who teaches classes, which is why the platform refuses to delete them. */
let teacher: { _id: string; name: string; last: string; classrooms?: { title: string }[] };

type Reply<Payload> = { status: string; message?: string; payload?: Payload };

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  scratch = await mkdtemp(path.join(tmpdir(), "kelto-salary-"));
  kelto = await launchKelto({ home: path.join(scratch, "home") });
  token = await signIn(kelto);
  const { reply } = await sandbox.call(
    "/classroom/get-teachers",
    { pagination: { cursor: null, numItems: 50 }, filters: { keyword: "" } },
    token,
  );
  const teachers = (reply as Reply<{ teachers: (typeof teacher)[] }>).payload?.teachers ?? [];
  const teaching = teachers.find((row) => (row.classrooms ?? []).length > 0);
  if (teaching === undefined) throw new Error("the demo school has no teacher with classes");
  teacher = teaching;
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

const window = () => {
  if (kelto === undefined) throw new Error("the window did not open");
  return kelto;
};

/** The text of the open dialog, blanks collapsed. */
const dialogText = () =>
  window().run<string>(
    `return (document.querySelector('[role="dialog"], [role="alertdialog"]')?.textContent ?? "").replace(/\\s+/g, " ");`,
  );

describe("a teacher's salary", () => {
  test("the contract is set on the teacher's profile", async () => {
    const page = controls(window());
    await visit(window(), `/en/u/teachers/teacher/?_id=${teacher._id}`);
    await page.click("button", "Edit Relation");
    await page.waitShown("dialog", "Edit Relation");
    await page.click("combobox", "Salary Type");
    await page.click("option", "Fixed");
    await page.fill("Salary Amount", "62000");
    await window().screenshot("journey-salary-relation");
    await page.click("button", "Save Changes");
    await page.waitGone("dialog", "Edit Relation");
    await window().waitFor(`document.body.textContent.includes("62,000 DA")`, 10_000);
    const { reply } = await sandbox.call("/classroom/get-teacher-info", { teacherId: teacher._id }, token);
    expect((reply as Reply<{ teacher: { relation: unknown } }>).payload?.teacher.relation).toMatchObject({
      salaryType: "fixed",
      salaryAmount: 62_000,
    });
  });

  test("the salary is worked out and paid, and the teacher's balance follows", async () => {
    const page = controls(window());
    await visit(window(), `/en/u/payments/create-payment-out/?user=${teacher._id}`);
    const fullName = `${teacher.name} ${teacher.last}`;
    await window().waitFor(
      `document.body.textContent.includes(${JSON.stringify(`${fullName} (Teacher)`)})`,
      15_000,
    );
    await page.click("combobox", "Category");
    await page.click("option", "Salary");
    await page.click("button", "Calculate Salary");
    await window().waitFor(
      `document.body.textContent.includes("Calculation Summary") && document.querySelector('input[placeholder="0.00"]').value !== ""`,
      15_000,
    );
    await window().screenshot("journey-salary-calculated");
    const amount = await window().run<string>(
      `return document.querySelector('input[placeholder="0.00"]').value;`,
    );
    const { reply: calculated } = await sandbox.call(
      "/common/calculate-teacher-salary",
      {
        teacherId: teacher._id,
        startDate: new Date(new Date().getFullYear(), new Date().getMonth(), 1).getTime(),
        endDate: new Date(new Date().getFullYear(), new Date().getMonth() + 1, 0, 23, 59, 59, 999).getTime(),
      },
      token,
    );
    const due = (calculated as Reply<{ amount: number; debt: number }>).payload;
    expect(Number(amount)).toBe(Math.round(((due?.amount ?? 0) + (due?.debt ?? 0)) * 100) / 100);

    // Paying 10,000 less than is due leaves the school owing that much.
    await page.fill(/^Amount$/, String(Number(amount) - 10_000));
    await page.click("button", "Create Payment");
    await window().waitFor(`document.body.textContent.includes("Payment created successfully!")`, 15_000);
    await window().screenshot("journey-salary-paid");
    const { reply: listed } = await sandbox.call(
      "/classroom/get-teachers",
      { pagination: { cursor: null, numItems: 5 }, filters: { keyword: fullName } },
      token,
    );
    expect((listed as Reply<{ teachers: { _id: string; debt: number }[] }>).payload?.teachers).toContainEqual(
      expect.objectContaining({ _id: teacher._id, debt: 10_000, paymentStatus: "debt" }),
    );
  });

  test("a refused deletion stays disabled and shows the reason", async () => {
    const page = controls(window());
    await visit(window(), `/en/u/teachers/teacher/?_id=${teacher._id}`);
    await page.click("button", "Delete Teacher");
    // The list names a group's subject with its group; the refusal names the subject.
    const title = (teacher.classrooms?.[0]?.title ?? "").split(" - ")[0] ?? "";
    await window().waitFor(
      `(document.querySelector('[role="dialog"], [role="alertdialog"]')?.textContent ?? "").includes(${JSON.stringify(title)})`,
      15_000,
    );
    expect(await dialogText()).toContain(`${teacher.name} ${teacher.last}`);
    const disabled = await window().run<boolean>(
      `const dialog = document.querySelector('[role="dialog"], [role="alertdialog"]');
       const confirm = Array.from(dialog.querySelectorAll("button")).find((button) => button.textContent.trim() === "Delete");
       return confirm.disabled;`,
    );
    expect(disabled).toBe(true);
    // The dialog fades in; the picture is taken once it has.
    await new Promise((resolve) => setTimeout(resolve, 600));
    await window().screenshot("journey-salary-refused-deletion");
  });

  test("the proof of a salary per session prints with every session it counts", async () => {
    const { reply } = await sandbox.call(
      "/classroom/get-teachers",
      { pagination: { cursor: null, numItems: 50 }, filters: { keyword: "" } },
      token,
    );
    const rows = (reply as Reply<{ teachers: (typeof teacher & { salaryType?: string })[] }>).payload
      ?.teachers;
    const paidBySession = rows?.find((row) => row.salaryType === "bySession" && row._id !== teacher._id);
    if (paidBySession === undefined)
      throw new Error("the demo school has no other teacher paid by the session");
    // The driven window lets go of the home, where the school stays signed in.
    await window().close();
    kelto = undefined;
    const pdf = await printPageToPdf(
      path.join(scratch, "home"),
      proofScript(paidBySession._id),
      "salary-proof",
    );
    const text = (await readPrintout(pdf)).map((page) => page.text.replace(/\s+/g, " ")).join(" ");
    for (const line of [
      "Salary Calculation Proof",
      `Teacher: ${paidBySession.name} ${paidBySession.last}`,
      "Contract Type: Per Session",
      "Total Salary:",
      "Sessions Itemization",
    ]) {
      expect(text).toContain(line);
    }
    const sessions = (text.match(/\+?[\d,.]+ DZD/g) ?? []).length;
    expect(sessions).toBeGreaterThan(3);
  });
});

/** The page script of the printing window: the teacher's salary worked out, its proofs, "Print". */
function proofScript(teacherId: string): string {
  return `(() => {
  if (window.top !== window || window.opener) return;
  const target = "/en/u/payments/create-payment-out/";
  if (!location.pathname.endsWith(target)) {
    if (location.pathname.includes("/u/")) location.href = target + "?user=" + ${JSON.stringify(teacherId)};
    return;
  }
  const hydrated = () => Object.keys(document.body ?? {}).some((key) => key.startsWith("__reactProps"));
  const until = (test) => new Promise((resolve) => {
    const timer = setInterval(() => { if (test()) { clearInterval(timer); resolve(); } }, 100);
  });
  const button = (text) => [...document.querySelectorAll("button")].find((each) => each.textContent.trim() === text);
  (async () => {
    await until(() => hydrated() && document.body.textContent.includes("(Teacher)"));
    const category = document.querySelector('button[role="combobox"]');
    category.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
    await until(() => [...document.querySelectorAll('[role="option"]')].some((each) => each.textContent.trim() === "Salary"));
    [...document.querySelectorAll('[role="option"]')].find((each) => each.textContent.trim() === "Salary").click();
    await until(() => button("Calculate Salary"));
    (${pickDateSource})("Start Date", ${JSON.stringify(fortnightAgo())});
    await new Promise((resolve) => setTimeout(resolve, 200));
    button("Calculate Salary").click();
    await until(() => button("View Proofs Data"));
    button("View Proofs Data").click();
    await until(() => button("Print"));
    button("Print").click();
  })();
})();
`;
}
