// A parent is registered at the front desk and a child of the school is linked to them; the link
// shows on the parent's profile, in the parents list and on the student's side.
import Database from "better-sqlite3";
import { afterAll, beforeAll, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit, waitForPath } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;
let token: string;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  kelto = await launchKelto();
  token = await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

type Student = { _id: string; name: string; last: string; username?: string };

async function someStudent(): Promise<Student & { username: string }> {
  const { reply } = await sandbox.call(
    "/classroom/get-students",
    { pagination: { cursor: null, numItems: 20 }, filters: { keyword: "" } },
    token,
  );
  const students = (reply as { payload?: { students?: Student[] } }).payload?.students ?? [];
  const found = students.find((student) => /^[a-z]/.test(student.username ?? ""));
  if (found?.username === undefined) throw new Error("the demo school has no student with a username");
  return { ...found, username: found.username };
}

// What is rendered: the page also carries its catalogue in a script, which `textContent` would read.
/** Waits until the list shows only the searched parent's row. */
const onlyOneRow = `document.querySelectorAll('[aria-label^="Actions for"]').length === 1 && !document.body.innerText.includes("Loading...")`;

const pageHolds = (text: string) => `document.body.innerText.includes(${JSON.stringify(text)})`;

test("a parent is created, a child linked, and the link is seen from both sides", async () => {
  const page = controls(kelto);
  const student = await someStudent();
  const childName = `${student.name} ${student.last}`;

  await visit(kelto, "/en/u/parents/create/");
  await page.waitShown("heading", "Parent Registration");
  await page.fill("First Name", "Houria");
  await page.fill("Last Name", "Zerrouki");
  await page.fill("Phone Number", "0555 66 77 88");
  await page.click("button", "Generate password");
  await page.click("combobox", "Gender");
  await page.click("option", "Female");
  await kelto.screenshot("journey-parent-form");
  await kelto.waitFor(`!${pageHolds("Missing required fields")}`, 10_000);
  await page.click("button", "Register & Create New");
  await kelto.waitFor(pageHolds("Parent Created"), 20_000);
  // The form is ready for the next parent.
  expect(await kelto.run(`return document.getElementById("name").value;`)).toBe("");

  // The new parent is in the list; their menu leads to linking a child.
  await visit(kelto, "/en/u/parents/");
  await page.waitShown("heading", "Parents");
  await page.fill("Search parents...", "Zerrouki");
  await kelto.waitFor(onlyOneRow, 20_000);
  await page.click("button", "Actions for Houria Zerrouki");
  await page.click("menuitem", "Link a Child");
  await waitForPath(kelto, "/en/u/parents/parent/");
  await page.click("button", "Link Student");
  await page.waitShown("dialog", /Link Student/);
  await page.click("combobox", "Relation");
  await page.click("option", "Mother");
  await page.fill("Search student by username...", student.username);
  await page.click("button", `Link ${childName}`);
  await page.waitGone("dialog", /Link Student/);
  await page.waitShown("button", new RegExp(childName));
  await kelto.screenshot("journey-parent-linked");

  // In the list the child shows as a chip on the parent's row.
  await visit(kelto, "/en/u/parents/");
  await page.fill("Search parents...", "Zerrouki");
  await kelto.waitFor(onlyOneRow, 20_000);
  await page.waitShown("button", childName);
  await kelto.screenshot("journey-parents-list");

  // The student's side holds the link, with the relation chosen.
  const db = new Database(sandbox.database, { readonly: true, fileMustExist: true, timeout: 10_000 });
  try {
    const links = db
      .prepare<[string], { name: string; last: string; relation: string }>(
        `SELECT parent.name, parent.last, link.relation FROM parent_links link
         JOIN people parent ON parent.id = link.parent_id WHERE link.student_id = ?`,
      )
      .all(student._id);
    expect(links).toContainEqual({ name: "Houria", last: "Zerrouki", relation: "mother" });
  } finally {
    db.close();
  }
});
