// The front desk writes to a parent from the inbox with a file attached; the message and its file
// are in the sandbox's database. A reply written on the other side shows up without a reload, also
// after the connection to the servers has dropped and come back.
import { randomUUID } from "node:crypto";
import Database from "better-sqlite3";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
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

type Party = { _id: string; name: string; last?: string | null; userType: string };
type Contact = { _id: string; userA: Party; userB: Party };

/** The demo school's newest conversation with a parent, as the sandbox lists it. */
async function parentConversation(): Promise<{ id: string; name: string }> {
  const { reply } = await sandbox.call(
    "/inbox/get-contacts",
    { keyword: ":parent", paginationOpts: { numItems: 10, cursor: null } },
    token,
  );
  const contact = (reply as { payload?: { contacts?: Contact[] } }).payload?.contacts?.[0];
  if (contact === undefined) throw new Error("the demo school has no conversation with a parent");
  const party = contact.userA.userType === "school" ? contact.userB : contact.userA;
  return { id: contact._id, name: party.last ? `${party.name} ${party.last}` : party.name };
}

function readDatabase<Row>(query: string, ...values: string[]): Row[] {
  const db = new Database(sandbox.database, { readonly: true, fileMustExist: true });
  try {
    return db.prepare<string[], Row>(query).all(...values);
  } finally {
    db.close();
  }
}

/** Polls until the database holds what `check` wants, for writes that land after the page shows them. */
async function eventually<Row>(read: () => Row[], check: (rows: Row[]) => boolean): Promise<Row[]> {
  const deadline = Date.now() + 15_000;
  for (;;) {
    const rows = read();
    if (check(rows) || Date.now() > deadline) return rows;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

const pageHolds = (text: string) => `document.body.innerText.includes(${JSON.stringify(text)})`;
const fileName = "autorisation signée.pdf";
const sentText = "Voici l'autorisation de sortie signée.";

describe("the inbox", () => {
  test("a message with an attachment is sent from an open conversation and stored", async () => {
    const page = controls(kelto);
    const conversation = await parentConversation();
    await visit(kelto, "/en/u/inbox/");
    await kelto.waitFor(pageHolds("Select a conversation to start messaging"), 20_000);
    await kelto.screenshot("inbox-start");
    await page.click("button", new RegExp(conversation.name));
    await kelto.waitFor(`location.search === "?contactId=${conversation.id}"`, 10_000);
    await kelto.waitFor(pageHolds("Active chat"), 10_000);

    // The file picker is the system's own dialog: the file goes into the composer's input as a drop would.
    await kelto.run(
      `const input = document.querySelector('input[type="file"]');
       const transfer = new DataTransfer();
       transfer.items.add(new File([new TextEncoder().encode("%PDF-1.4 autorisation")], arguments[0], { type: "application/pdf" }));
       input.files = transfer.files;
       input.dispatchEvent(new Event("change", { bubbles: true }));`,
      fileName,
    );
    await page.waitShown("button", `Remove ${fileName}`);
    await page.fill("Message", sentText);
    await page.click("button", "Send");
    await kelto.waitFor(
      `[...document.querySelectorAll("main ol p")].some((p) => p.innerText === ${JSON.stringify(sentText)})`,
      20_000,
    );
    await kelto.screenshot("inbox-sent");

    const stored = await eventually(
      () =>
        readDatabase<{ content: string; attachments: string; author: string | null; school: string }>(
          "SELECT content, attachments, author_school_id AS author, school_id AS school FROM messages WHERE conversation_id = ? AND content = ?",
          conversation.id,
          sentText,
        ),
      (rows) => rows.length > 0,
    );
    expect(stored).toHaveLength(1);
    expect(stored[0]?.author).toBe(stored[0]?.school);
    const attachmentIds = JSON.parse(stored[0]?.attachments ?? "[]") as string[];
    expect(attachmentIds).toHaveLength(1);
    const files = readDatabase<{ title: string; type: string }>(
      "SELECT title, type FROM attachments WHERE id = ?",
      attachmentIds[0] ?? "",
    );
    expect(files).toEqual([{ title: fileName, type: "document" }]);
    await page.waitShown("button", `Download ${fileName}`);
  });

  test("older messages come in above without moving the reader's place", async () => {
    const page = controls(kelto);
    const { reply } = await sandbox.call(
      "/inbox/get-contacts",
      { keyword: ":teacher", paginationOpts: { numItems: 10, cursor: null } },
      token,
    );
    const contacts = (reply as { payload?: { contacts?: Contact[] } }).payload?.contacts ?? [];
    // The seeded outing's conversation is longer than one page.
    const long = contacts.find((contact) =>
      [contact.userA, contact.userB].some((party) => party.userType === "teacher"),
    );
    await visit(kelto, `/en/u/inbox/?contactId=${long?._id}`);
    await page.click("button", "Load older messages", 20_000);
    await kelto.waitFor(pageHolds("Bonjour, pouvons-nous parler de la sortie au musée du Bardo ?"), 20_000);
    await kelto.screenshot("inbox-older");
    // The message that was on top before is still in view; the older ones are above it.
    const inView = await kelto.run<boolean[]>(
      `const list = document.querySelector('[aria-label="Messages"]').parentElement;
       const frame = list.getBoundingClientRect();
       return arguments[0].map((text) => {
         const box = [...list.querySelectorAll("p")].find((p) => p.innerText === text).getBoundingClientRect();
         return box.bottom > frame.top && box.top < frame.bottom;
       });`,
      [
        "Je demande à M. Khelifi s'il est disponible.",
        "Bonjour, pouvons-nous parler de la sortie au musée du Bardo ?",
      ],
    );
    expect(inView).toEqual([true, false]);
  });

  test("reads right to left in Arabic and in the dark", async () => {
    const conversation = await parentConversation();
    await kelto.run(`localStorage.setItem("theme", "dark");`);
    await visit(kelto, `/ar/u/inbox/?contactId=${conversation.id}`);
    await kelto.waitFor(pageHolds("المحادثة الحالية"), 20_000);
    await kelto.waitFor(pageHolds(sentText), 20_000);
    await kelto.screenshot("inbox-ar-dark");
    await kelto.run(`localStorage.setItem("theme", "light");`);
  });

  // Needs the realtime server beside the sandbox: the live query pushes the newest message.
  test("the other party's reply appears without a reload, also after the connection came back", async () => {
    const conversation = await parentConversation();
    await visit(kelto, `/en/u/inbox/?contactId=${conversation.id}`);
    await kelto.waitFor(pageHolds(sentText), 20_000);
    await kelto.run("window.__samePage = true;");

    // The parent answers while the servers are out of reach; the page is left as it is.
    await sandbox.stop();
    const reply = `Merci, bien reçu (${randomUUID().slice(0, 8)}).`;
    const db = new Database(sandbox.database, { fileMustExist: true });
    try {
      const school = db
        .prepare<[string], { schoolId: string }>(
          "SELECT school_id AS schoolId FROM conversations WHERE id = ?",
        )
        .get(conversation.id);
      db.prepare(
        `INSERT INTO messages (id, school_id, conversation_id, author_school_id, content, attachments, created_at)
         VALUES (?, ?, ?, NULL, ?, '[]', ?)`,
      ).run(randomUUID(), school?.schoolId ?? "", conversation.id, reply, Date.now());
    } finally {
      db.close();
    }
    await sandbox.start();

    await kelto.waitFor(pageHolds(reply), 60_000);
    expect(await kelto.run<boolean>("return window.__samePage === true;")).toBe(true);
    await kelto.screenshot("inbox-live-reply");
  });

  test("the message button of a branch opens the conversation with that school", async () => {
    const { reply } = await sandbox.call(
      "/inbox/get-contacts",
      { keyword: ":school", paginationOpts: { numItems: 10, cursor: null } },
      token,
    );
    const contact = (reply as { payload?: { contacts?: Contact[] } }).payload?.contacts?.[0];
    // The signed-in school is always userA, so the branch is userB.
    const branch = contact?.userB;
    if (contact === undefined || branch === undefined) throw new Error("the demo school talks to no branch");
    const written = "Le planning des révisions est prêt.";
    for (const [locale, theme, heading] of [
      ["en", "light", "Active chat"],
      ["ar", "dark", "المحادثة الحالية"],
    ] as const) {
      await kelto.run(`localStorage.setItem("theme", "${theme}");`);
      // What the branch page's button opens: the inbox for the branch's account.
      await visit(kelto, `/${locale}/u/inbox/?userId=${branch._id}`);
      await kelto.waitFor(pageHolds(heading), 20_000);
      await kelto.waitFor(pageHolds("Volontiers. M. Khelifi pourrait assurer"), 20_000);
      await kelto.waitFor(pageHolds(branch.name), 10_000);
      if (locale === "en") {
        const page = controls(kelto);
        await page.fill("Message", written);
        await page.click("button", "Send");
        await kelto.waitFor(pageHolds(written), 20_000);
      }
      await kelto.screenshot(`inbox-branch-${locale}-${theme}`);
    }
    await kelto.run(`localStorage.setItem("theme", "light");`);
    const stored = await eventually(
      () =>
        readDatabase<{ author: string }>(
          "SELECT author_school_id AS author FROM messages WHERE conversation_id = ? AND content = ?",
          contact._id,
          written,
        ),
      (rows) => rows.length > 0,
    );
    expect(stored).toHaveLength(1);
  });
});
