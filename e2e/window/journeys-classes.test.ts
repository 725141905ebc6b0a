// The front desk of a support school creates a class with a weekly session, finds the session in
// the calendar, changes the class (its title stays as it was typed), and deletes it. Each step is
// in the platform's database.
import { afterAll, beforeAll, expect, test } from "vitest";
import { demoPassword, demoSchools } from "../../sandbox/src/seed/schools";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit, waitForPath } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;
let token: string;

const supportSchool = { email: demoSchools[1]?.email ?? "", password: demoPassword };
const title = "Physique du soir";
const day = 86_400_000;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  kelto = await launchKelto();
  token = await signIn(kelto, supportSchool);
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

// What is rendered: the page also carries its catalogue in a script, which `textContent` would read.
const pageHolds = (text: string) => `document.body.innerText.includes(${JSON.stringify(text)})`;
const listReady = `document.querySelectorAll('[aria-label^="Actions for"]').length > 0 && !document.body.innerText.includes("Loading...")`;

type Row = { _id: string; title: string; maxStudents?: number | null };

async function theClass(): Promise<Row | undefined> {
  const { reply } = await sandbox.call(
    "/classroom/get-classrooms",
    { pagination: { cursor: null, numItems: 20 }, keyword: title, status: "all" },
    token,
  );
  return (reply as { payload?: { classrooms?: Row[] } }).payload?.classrooms?.find(
    (row) => row.title === title,
  );
}

async function sessionsOf(id: string): Promise<number[]> {
  const now = Date.now();
  const { reply } = await sandbox.call(
    "/attendance/get-events",
    { date: now - day, withRange: true, endDate: now + 14 * day },
    token,
  );
  const events = (reply as { payload?: { events?: { date: number; classroom?: { _id: string } }[] } }).payload
    ?.events;
  return (events ?? []).filter((event) => event.classroom?._id === id).map((event) => event.date);
}

/** Each page in four looks, once `ready` holds (the rows or the form are drawn). */
async function shots(name: string, route: string, ready: string) {
  for (const locale of ["en", "ar"]) {
    for (const theme of ["light", "dark"]) {
      await kelto.run(`localStorage.setItem("theme", arguments[0]);`, theme);
      await visit(kelto, `/${locale}${route}`);
      await kelto.waitFor(`document.documentElement.classList.contains(${JSON.stringify(theme)})`, 10_000);
      await kelto.waitFor(`(${ready}) && !document.querySelector('main [data-slot="spinner"]')`, 20_000);
      await kelto.screenshot(`${name}-${locale}-${theme}`);
    }
  }
  await kelto.run(`localStorage.setItem("theme", "light");`);
}

test("a class is created with a weekly session, shows in the calendar, is changed and deleted", async () => {
  const page = controls(kelto);

  await visit(kelto, "/en/u/classes/");
  await kelto.waitFor(listReady, 20_000);
  await page.click("button", "Create");
  await waitForPath(kelto, "/en/u/classes/create/");
  await page.waitShown("heading", "Create Classroom");

  await page.click("combobox", "Level");
  await page.click("option", "High school");
  await page.click("button", "Field");
  await page.click("option", "Physics");
  await page.click("combobox", "Academic Year");
  await page.click("option", "Year 2");
  await kelto.waitFor(
    `document.querySelector("input[maxlength='200']")?.value === "Physics - High school - Year 2"`,
    5_000,
  );
  await page.fill("Title", title);
  await page.click("button", "Majors");
  await page.click("option", "Mathematics");
  await kelto.run(`document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));`);
  await page.waitGone("option", "Mathematics");
  await kelto.client.elementSendKeys(await page.find("combobox", "Search Teacher"), "a");
  await kelto.waitFor(`document.querySelectorAll('[role="option"]').length > 0`, 10_000);
  await kelto.run(
    `document.querySelector('[role="option"]').dispatchEvent(new MouseEvent("mousedown", { bubbles: true, cancelable: true }));`,
  );
  await page.click("button", "Add a session");
  await page.waitShown("button", "Remove session 1");
  await kelto.screenshot("journey-class-editor-step1");
  await page.click("button", "Continue");

  await page.fill("Pack Price (DA)", "2500");
  await page.click("button", "Continue");
  await page.fill("Max Students", "12");
  await kelto.screenshot("journey-class-editor-step3");
  await page.click("button", "Create & Close");
  await waitForPath(kelto, "/en/u/classes/");
  await kelto.waitFor(pageHolds(title), 20_000);

  const created = await theClass();
  expect(created?.maxStudents).toBe(12);
  const id = created?._id ?? "";
  // Saturday 08:00 to 09:00, every week.
  const sessions = await sessionsOf(id);
  expect(sessions.length).toBeGreaterThanOrEqual(2);
  for (const start of sessions) {
    expect(new Date(start).getDay()).toBe(6);
    expect(new Date(start).getHours()).toBe(8);
  }
  await visit(kelto, "/en/u/calendar/");
  await kelto.waitFor(pageHolds(title), 20_000);
  await kelto.screenshot("journey-class-in-calendar");

  await visit(kelto, `/en/u/classes/edit/?_id=${id}`);
  await page.waitShown("heading", "Edit Classroom");
  await kelto.waitFor(
    `document.querySelector("input[maxlength='200']")?.value === ${JSON.stringify(title)}`,
    10_000,
  );
  await page.click("button", "Continue");
  await page.click("button", "Continue");
  await page.fill("Max Students", "20");
  await page.click("button", "Save & Close");
  await waitForPath(kelto, "/en/u/classes/");
  await kelto.waitFor(pageHolds(title), 20_000);
  expect(await theClass()).toMatchObject({ _id: id, title, maxStudents: 20 });

  await page.click("button", `Actions for ${title}`);
  await page.click("menuitem", "Delete");
  await page.waitShown("dialog", /Delete Classroom/);
  await kelto.screenshot("journey-class-delete");
  await page.click("button", "Delete");
  await page.waitGone("dialog", /Delete Classroom/);
  await kelto.waitFor(`!${pageHolds(title)}`, 20_000);
  expect(await theClass()).toBeUndefined();
  expect(await sessionsOf(id)).toEqual([]);
});

test("the list and the editor in English and Arabic, light and dark", async () => {
  await shots(
    "classes-list",
    "/u/classes/",
    `document.querySelectorAll("main tbody tr td:not([colspan])").length > 0`,
  );
  await shots(
    "class-editor",
    "/u/classes/create/",
    `document.querySelector("main form, main input") !== null`,
  );
});

test("a grouped school lists its groups and opens the group editor with its subjects", async () => {
  await kelto.run("localStorage.clear();");
  await visit(kelto, "/en/login/");
  const groupedToken = await signIn(kelto);
  expect(groupedToken).not.toBe(token);
  await visit(kelto, "/en/u/classes/");
  await kelto.waitFor(listReady, 20_000);
  await kelto.screenshot("classes-list-grouped");
  await visit(kelto, "/en/u/classes/create/");
  const page = controls(kelto);
  await page.waitShown("heading", "Create Group");
  await page.click("button", "Add Subject");
  await page.waitShown("button", "Remove subject 1");
  await kelto.screenshot("class-editor-grouped");
});
