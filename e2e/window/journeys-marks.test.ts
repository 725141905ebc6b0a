// A teacher's exam is graded at the front desk: on the class page's marks tab the exam's drawer
// opens from the marks list, a student's mark is typed in, the platform stores it, and the
// student's transcript for the term then carries it.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import Database from "better-sqlite3";
import { afterAll, beforeAll, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { demoSchool, signIn, visit } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;
let home: string;

const examTitle = "Composition du premier trimestre";

type Graded = {
  classroomId: string;
  classroomTitle: string;
  markId: string;
  studentId: string;
  studentName: string;
  value: number | null;
};

/**
 * A subject of one of the demo school's groups with its first-term exam, and the first student of
 * the group by name with the mark they hold in it.
 */
function examToGrade(databasePath: string): Graded {
  const db = new Database(databasePath, { readonly: true, fileMustExist: true });
  try {
    const found = db
      .prepare<[string, string], Graded>(
        `SELECT k.id AS classroomId, k.title AS classroomTitle, m.id AS markId, p.id AS studentId,
           p.name || ' ' || p.last AS studentName, v.value AS value
         FROM classrooms k
         JOIN accounts a ON a.school_id = k.school_id AND a.user_type = 'school'
         JOIN marks m ON m.classroom_id = k.id AND m.title = ? AND m.semester = 1
         JOIN enrolments e ON e.group_id = k.group_id
         JOIN people p ON p.id = e.student_id AND p.left_at IS NULL
         LEFT JOIN mark_values v ON v.mark_id = m.id AND v.student_id = p.id
         WHERE a.email = ? AND k.group_id IS NOT NULL AND k.archived_at IS NULL
         ORDER BY k.title, k.id, p.name, p.last, p.id
         LIMIT 1`,
      )
      .get(examTitle, demoSchool.email);
    if (!found) throw new Error("the demo school has no graded first-term exam");
    return found;
  } finally {
    db.close();
  }
}

function storedMark(databasePath: string, markId: string, studentId: string): number | null | undefined {
  const db = new Database(databasePath, { readonly: true, fileMustExist: true, timeout: 10_000 });
  try {
    return db
      .prepare<[string, string], { value: number | null }>(
        "SELECT value FROM mark_values WHERE mark_id = ? AND student_id = ?",
      )
      .get(markId, studentId)?.value;
  } finally {
    db.close();
  }
}

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  home = await mkdtemp(path.join(tmpdir(), "kelto-marks-"));
  kelto = await launchKelto({ home });
  await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
  if (home) await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

test("a mark typed in the exam's drawer is stored and shows in the student's transcript", async () => {
  const exam = examToGrade(sandbox.database);
  // A value the student does not hold yet, on the exam's scale of 20.
  const grade = exam.value === 17.75 ? 18.25 : 17.75;
  const page = controls(kelto);

  await visit(kelto, `/en/u/classes/class/?_id=${exam.classroomId}&type=classroom&tab=marks`);
  await page.waitShown("tab", "Students & Grades");
  await kelto.waitFor(`document.body.textContent.includes(${JSON.stringify(exam.studentName)})`, 20_000);
  await kelto.screenshot("journey-marks-sheet");

  await page.click("tab", "Marks List");
  await kelto.waitFor(`document.body.textContent.includes(${JSON.stringify(examTitle)})`, 20_000);
  await kelto.screenshot("journey-marks-list");
  await kelto.run(
    `[...document.querySelectorAll("tbody tr")].find((row) => row.textContent.includes(arguments[0]))?.click();`,
    examTitle,
  );
  await page.waitShown("dialog", new RegExp(examTitle));
  // A number field counts as a text box here; its label names the student.
  const input = await page.find("textbox", `Mark of ${exam.studentName}`);
  await kelto.screenshot("journey-marks-drawer");
  // Empty the field key by key, type the mark, and leave it.
  await kelto.client.elementSendKeys(input, `${"\uE003".repeat(8)}${grade}\uE004`);

  let stored: number | null | undefined;
  const deadline = Date.now() + 10_000;
  while (Date.now() < deadline) {
    stored = storedMark(sandbox.database, exam.markId, exam.studentId);
    if (stored === grade) break;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  expect(stored).toBe(grade);
  await kelto.screenshot("journey-marks-drawer-graded");

  // The transcript prints in a window of its own; under the driver the document is kept instead.
  await visit(kelto, `/en/u/students/student/?_id=${exam.studentId}&tab=grades`);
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
  await page.click("button", /^1st (Semester|Trimester)$/);
  // A window the web view refuses gives way to a hidden frame of the page: read whichever printed.
  const printedIn = `(window.__printed ? new DOMParser().parseFromString(window.__printed, "text/html")
    : document.querySelector('iframe[aria-hidden="true"]')?.contentDocument)`;
  await kelto.waitFor(`${printedIn}?.querySelector("tbody tr") != null`, 20_000);
  const row = await kelto.run<string>(
    `const printout = ${printedIn};
     const headers = [...printout.querySelectorAll("thead th")].map((cell) => cell.textContent);
     const line = [...printout.querySelectorAll("tbody tr")].find((entry) => entry.cells[0]?.textContent === arguments[0]);
     return line ? JSON.stringify({ exam: line.cells[headers.indexOf("Exam")]?.textContent }) : "";`,
    exam.classroomTitle,
  );
  // The subject's only graded exam of the term is this one: its mean is the mark just typed.
  expect(JSON.parse(row || "{}")).toEqual({ exam: grade.toFixed(2) });
  await kelto.screenshot("journey-marks-transcript");
}, 180_000);
