// The front desk of a grouped school shares a post with every class from the classes list, then
// opens a group's subject dialog, whose timetable, field choice and teacher picker are the class
// editor's own.
import { afterAll, beforeAll, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit } from "./pages";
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

const listReady = `document.querySelectorAll('[aria-label^="Actions for"]').length > 0 && !document.body.innerText.includes("Loading...")`;
const content = "Portes ouvertes samedi matin";

async function firstGroupId(): Promise<string> {
  const { reply } = await sandbox.call(
    "/classroom/get-classrooms",
    { pagination: { cursor: null, numItems: 5 }, keyword: "", status: "all" },
    token,
  );
  const groups = (reply as { payload?: { groups?: { _id: string }[] } }).payload?.groups ?? [];
  return groups[0]?._id ?? "";
}

test("a post shared from the classes list reaches a group's feed", async () => {
  const page = controls(kelto);
  await visit(kelto, "/en/u/classes/");
  await kelto.waitFor(listReady, 20_000);
  await page.click("button", "Share Post");
  await page.waitShown("dialog", "Create New Post");
  await page.fill(/Content/, content);
  await kelto.screenshot("share-post-en-light");
  await page.click("button", "Confirm");
  await page.waitGone("dialog", "Create New Post", 20_000);

  const { reply } = await sandbox.call(
    "/post/get-posts",
    { classroomId: await firstGroupId(), pagination: { numItems: 20, cursor: null } },
    token,
  );
  const posts = (reply as { payload?: { posts?: { content: string }[] } }).payload?.posts ?? [];
  expect(posts.map((post) => post.content)).toContain(content);
});

test("the subject dialog shows the class editor's timetable in both directions", async () => {
  const page = controls(kelto);
  const groupId = await firstGroupId();
  for (const [locale, theme, addSubject, addSession, teacher] of [
    ["en", "light", "Add Subject", "Add a session", "Teacher"],
    ["ar", "dark", "إضافة مادة", "إضافة حصة", "الأستاذ"],
  ] as const) {
    await kelto.run(`localStorage.setItem("theme", arguments[0]);`, theme);
    await visit(kelto, `/${locale}/u/classes/class/?_id=${groupId}&type=group&tab=subjects`);
    await kelto.waitFor(`document.documentElement.classList.contains(${JSON.stringify(theme)})`, 10_000);
    await page.click("button", addSubject, 20_000);
    await page.waitShown("dialog", addSubject);
    await page.click("button", addSession);
    await page.waitShown("combobox", teacher);
    await kelto.screenshot(`subject-dialog-${locale}-${theme}`);
  }
  await kelto.run(`localStorage.setItem("theme", "light");`);
});
