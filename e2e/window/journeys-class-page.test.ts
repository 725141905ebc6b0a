// The front desk opens a class and a group, walks their tabs, adds a subject to the group, and
// enrols a student into the class from the class page; the student shows in the class's students
// and in the platform's database.
import Database from "better-sqlite3";
import { afterAll, beforeAll, expect, test } from "vitest";
import { demoPassword, demoSchools } from "../../sandbox/src/seed/schools";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, storedToken, visit, waitForPath } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;

const login = (index: number) => ({ email: demoSchools[index]?.email ?? "", password: demoPassword });
const grouped = login(0);
const flat = login(1);

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  kelto = await launchKelto();
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

// What is rendered: the page also carries its catalogue in a script, which `textContent` would read.
const pageHolds = (text: string) => `document.body.innerText.includes(${JSON.stringify(text)})`;

/** Signs in as the school; a window signed in to another one is signed out first. */
async function signInAs(account: { email: string; password: string }): Promise<string> {
  if ((await storedToken(kelto)) !== null) {
    await kelto.run(`localStorage.clear();`);
    await visit(kelto, "/en/login/");
  }
  return signIn(kelto, account);
}

async function firstUnit(token: string): Promise<{ _id: string; title: string }> {
  const { reply } = await sandbox.call(
    "/classroom/get-classrooms",
    { pagination: { cursor: null, numItems: 1 } },
    token,
  );
  type Unit = { _id: string; title: string };
  const payload = (reply as { payload?: { classrooms?: Unit[]; groups?: Unit[] } }).payload;
  const unit = payload?.groups?.[0] ?? payload?.classrooms?.[0];
  if (unit === undefined) throw new Error("the demo school has no class");
  return unit;
}

/** A screenshot once the page has painted what the last wait saw. */
async function picture(name: string) {
  await new Promise((resolve) => setTimeout(resolve, 400));
  await kelto.screenshot(name);
}

async function looks(name: string, route: string, waitFor: string) {
  for (const [locale, theme] of [
    ["en", "light"],
    ["ar", "dark"],
  ] as const) {
    await kelto.run(`localStorage.setItem("theme", arguments[0]);`, theme);
    await visit(kelto, route.replace("/en/", `/${locale}/`));
    await kelto.waitFor(waitFor, 20_000);
    await picture(`${name}-${locale}-${theme}`);
  }
  await kelto.run(`localStorage.setItem("theme", "light");`);
}

test("a group's tabs, and a subject added to it", async () => {
  const token = await signInAs(grouped);
  const page = controls(kelto);
  const group = await firstUnit(token);
  await visit(kelto, `/en/u/classes/class/?_id=${group._id}&type=group&tab=general`);
  await page.waitShown("heading", group.title);
  await page.waitShown("tab", "Subjects");
  await picture("class-page-group-general");

  await page.click("tab", "Subjects");
  await kelto.waitFor(`location.search.includes("tab=subjects")`);
  await page.click("button", "Add Subject");
  await page.waitShown("dialog", /Add Subject/);
  await page.fill("Title", "Robotique");
  await page.click("button", "Field");
  await page.click("option", "Technology");
  await page.fill("Coefficient", "2");
  // Typing searches the school's teachers.
  await kelto.client.elementSendKeys(await page.find("combobox", "Teacher"), "a");
  await page.click("option", /./);
  await page.click("button", "Add a session");
  await page.waitShown("button", "Remove session 1");
  await picture("class-page-subject-dialog");
  await page.click("button", "Confirm");
  await page.waitGone("dialog", /Add Subject/);
  await kelto.waitFor(pageHolds("Robotique"), 20_000);
  await picture("class-page-group-subjects");

  const db = new Database(sandbox.database, { readonly: true, fileMustExist: true, timeout: 10_000 });
  try {
    const stored = db
      .prepare<[string], { title: string; sessions: number }>(
        `SELECT c.title, (SELECT count(*) FROM schedule_sessions s WHERE s.classroom_id = c.id) AS sessions
         FROM classrooms c WHERE c.group_id = ? AND c.title = 'Robotique'`,
      )
      .all(group._id);
    expect(stored).toEqual([{ title: "Robotique", sessions: 1 }]);
  } finally {
    db.close();
  }

  for (const tab of ["Posts & Homeworks", "Homeworks & Quizzes", "students", "Marks", "Attendance"]) {
    await page.click("tab", tab);
    await kelto.waitFor(
      `document.querySelector('[role="tab"][aria-selected="true"]')?.textContent === ${JSON.stringify(tab)}`,
    );
  }
  await looks(
    "class-page-subjects",
    `/en/u/classes/class/?_id=${group._id}&type=group&tab=subjects`,
    pageHolds("Robotique"),
  );
  // The dialog right to left and in the dark, with a session whose times are the wrong way round.
  await kelto.run(`localStorage.setItem("theme", "dark");`);
  await visit(kelto, `/ar/u/classes/class/?_id=${group._id}&type=group&tab=subjects`);
  await page.click("button", "إضافة مادة");
  await page.click("button", "إضافة حصة");
  await page.waitShown("button", "إزالة الحصة 1");
  await kelto.run(`
    const end = [...document.querySelectorAll('[role="dialog"] input[type="time"]')][1];
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(end, "07:00");
    end.dispatchEvent(new Event("input", { bubbles: true }));`);
  await kelto.waitFor(pageHolds("يجب أن يسبق وقت البداية وقت النهاية"));
  await picture("class-page-subject-dialog-ar-dark");
  await kelto.run(`localStorage.setItem("theme", "light");`);
}, 180_000);

test("a student enrolled into a class from its page shows in its students", async () => {
  const token = await signInAs(flat);
  const page = controls(kelto);
  const classroom = await firstUnit(token);
  const db = new Database(sandbox.database, { readonly: true, fileMustExist: true, timeout: 10_000 });
  const newcomer = db
    .prepare<[string, string], { id: string; name: string; last: string }>(
      `SELECT p.id, p.name, p.last FROM people p
       WHERE p.school_id = (SELECT school_id FROM classrooms WHERE id = ?) AND p.kind = 'student' AND p.left_at IS NULL
         AND NOT EXISTS (SELECT 1 FROM enrolments e WHERE e.student_id = p.id AND e.classroom_id = ?)
       ORDER BY p.created_at LIMIT 1`,
    )
    .get(classroom._id, classroom._id);
  db.close();
  if (newcomer === undefined) throw new Error("every student of the demo school is in its first class");
  const fullName = `${newcomer.name} ${newcomer.last}`;

  await visit(kelto, `/en/u/classes/class/?_id=${classroom._id}&type=classroom&tab=general`);
  await page.waitShown("heading", classroom.title);
  await kelto.waitFor(pageHolds("Details"), 20_000);
  await picture("class-page-classroom-general");
  await page.click("tab", "students");
  await kelto.waitFor(`document.querySelectorAll('[aria-label^="Actions for"]').length > 0`, 20_000);
  expect(await kelto.run<boolean>(`return ${pageHolds(fullName)};`)).toBe(false);

  // The students tab's payment link names the class, so the wizard opens with it chosen.
  await visit(
    kelto,
    `/en/u/payments/create-student-payment/?student=${newcomer.id}&classroom=${classroom._id}`,
  );
  await kelto.waitFor(pageHolds(classroom.title), 20_000);
  await page.fill(/^Paid Amount/, "1000");
  await picture("class-page-enrol-wizard");
  await page.click("button", "Submit Payment");
  await page.waitShown("heading", "Receipt Details", 20_000);

  await visit(kelto, `/en/u/classes/class/?_id=${classroom._id}&type=classroom&tab=students`);
  await page.fill("Search students...", newcomer.last);
  await kelto.waitFor(
    `document.querySelectorAll('tbody [aria-haspopup="menu"]').length === 1 && ${pageHolds(fullName)}`,
    20_000,
  );
  await picture("class-page-students");
  await page.click("button", `Actions for ${fullName}`);
  await page.click("menuitem", "Link to Parent");
  await waitForPath(kelto, "/en/u/students/student/");
  expect(await kelto.run<string>(`return location.search;`)).toContain("tab=parents");

  const check = new Database(sandbox.database, { readonly: true, fileMustExist: true, timeout: 10_000 });
  try {
    const enrolled = check
      .prepare<[string, string], { n: number }>(
        `SELECT count(*) AS n FROM enrolments WHERE student_id = ? AND classroom_id = ?`,
      )
      .get(newcomer.id, classroom._id);
    expect(enrolled?.n).toBe(1);
  } finally {
    check.close();
  }
  await looks(
    "class-page-students",
    `/en/u/classes/class/?_id=${classroom._id}&type=classroom&tab=students`,
    `document.querySelectorAll('tbody [aria-haspopup="menu"]').length > 0`,
  );
  await looks(
    "class-page-general",
    `/en/u/classes/class/?_id=${classroom._id}&type=classroom&tab=general`,
    `document.querySelector("dl") !== null`,
  );
}, 180_000);
