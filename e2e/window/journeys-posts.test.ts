// The front desk publishes a quiz to a class, comments on it, and likes it while the platform is
// unreachable: the like shows at once, then is taken back with a word when the request fails.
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

type Unit = { _id: string; type: "classroom" | "group" };
type Post = {
  _id: string;
  type: string;
  content: string;
  options?: { title: string; isCorrect?: boolean }[];
};

/** The demo school's first class: a classroom of a flat school, a group of a grouped one. */
async function someUnit(): Promise<Unit> {
  const { reply } = await sandbox.call(
    "/classroom/get-classrooms",
    { pagination: { cursor: null, numItems: 20 } },
    token,
  );
  const payload = (reply as { payload?: { classrooms?: { _id: string }[]; groups?: { _id: string }[] } })
    .payload;
  const classroom = payload?.classrooms?.[0];
  if (classroom !== undefined) return { _id: classroom._id, type: "classroom" };
  const group = payload?.groups?.[0];
  if (group !== undefined) return { _id: group._id, type: "group" };
  throw new Error("the demo school has no class");
}

async function feed(unitId: string): Promise<Post[]> {
  const { reply } = await sandbox.call(
    "/post/get-posts",
    { classroomId: unitId, pagination: { numItems: 20, cursor: null } },
    token,
  );
  return (reply as { payload?: { posts?: Post[] } }).payload?.posts ?? [];
}

const pageHolds = (text: string) => `document.body.innerText.includes(${JSON.stringify(text)})`;
/** Whether the first post's like button (the newest post) is pressed. */
const firstLikePressed = `(() => {
  const button = document.querySelector('article button[aria-pressed][aria-label="Like"], article button[aria-pressed][aria-label="Remove like"]');
  return button ? button.getAttribute("aria-pressed") : null;
})()`;

const question = "Quelle est la capitale de l'Algérie ?";
const comment = "Réponse attendue avant jeudi.";

test("a quiz is published and commented on, and a like the platform never got is undone", {
  timeout: 180_000,
}, async () => {
  const page = controls(kelto);
  const unit = await someUnit();
  await visit(kelto, `/en/u/classes/class/?_id=${unit._id}&type=${unit.type}&tab=posts`);
  await page.click("button", "Add Post");
  await page.waitShown("dialog", "Create New Post");

  await kelto.run(`Array.from(document.querySelectorAll('[role=dialog] label'))
    .find((label) => label.textContent.startsWith("Quiz")).click();`);
  await page.fill(/^Content/, question);
  const titles = await kelto.run<Record<string, string>[]>(
    `return Array.from(document.querySelectorAll('[role=dialog] input')).filter((input) =>
      Array.from(input.labels ?? []).some((label) => label.textContent === "Option Title"));`,
  );
  expect(titles).toHaveLength(2);
  for (const [index, text] of ["Alger", "Oran"].entries()) {
    const field = Object.values(titles[index] ?? {})[0] as string;
    await kelto.client.elementSendKeys(field, text);
  }
  await page.click("checkbox", "Mark as correct answer");
  await kelto.screenshot("journey-posts-editor");
  await page.click("button", "Confirm");
  await page.waitGone("dialog", "Create New Post", 20_000);
  await kelto.waitFor(pageHolds(question), 20_000);

  const published = (await feed(unit._id)).find((post) => post.content === question);
  expect(published?.type).toBe("quiz");
  expect(published?.options?.map((option) => [option.title, option.isCorrect])).toEqual([
    ["Alger", true],
    ["Oran", false],
  ]);

  // The newest post comes first: its comments open in the drawer.
  await page.click("button", "Comments");
  await page.waitShown("dialog", /Comments/);
  // The drawer slides in; its field takes keys once it has arrived.
  await kelto.waitFor(
    `(() => { const field = document.querySelector('[role=dialog] input[aria-label="Write a comment..."]');
      if (!field) return false; const box = field.getBoundingClientRect();
      return box.left >= 0 && box.right <= window.innerWidth && !field.disabled; })()`,
    10_000,
  );
  await kelto.screenshot("journey-posts-drawer");
  await page.fill("Write a comment...", `${comment}\uE007`);
  await kelto.waitFor(
    `document.querySelector("[role=dialog]")?.innerText.includes(${JSON.stringify(comment)})`,
    20_000,
  );
  const { reply } = await sandbox.call(
    "/post/get-comments",
    { postId: published?._id, pagination: { numItems: 20, cursor: null } },
    token,
  );
  expect((reply as { payload?: { comments?: { content: string }[] } }).payload?.comments?.[0]?.content).toBe(
    comment,
  );
  await kelto.screenshot("journey-posts-comments");
  // The drawer's own close button (a toast has one too).
  await kelto.run(`document.querySelector('[role=dialog] button[aria-label="Close"]').click();`);
  await page.waitGone("dialog", /Comments/);

  // The platform stops answering: the like shows, the request fails, the like is taken back.
  expect(await kelto.run(`return ${firstLikePressed};`)).toBe("false");
  await sandbox.stop();
  try {
    await page.click("button", "Like");
    await kelto.waitFor(pageHolds("Your change could not be saved and was undone."), 20_000);
    expect(await kelto.run(`return ${firstLikePressed};`)).toBe("false");
    await kelto.screenshot("journey-posts-undone");
  } finally {
    await sandbox.start();
  }
  const stored = (await feed(unit._id)).find((post) => post._id === published?._id) as
    | (Post & { hasInteracted?: boolean })
    | undefined;
  expect(stored?.hasInteracted).toBe(false);
});
