// A document kept on a student's profile: uploaded in the real window through the platform's
// signed storage links, then downloaded from the list, and the bytes that come back are the ones
// that went up.
import { readFileSync } from "node:fs";
import { request } from "node:https";
import type { LookupFunction } from "node:net";
import path from "node:path";
import Database from "better-sqlite3";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { demoSchool, signIn, visit } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

const repo = path.resolve(import.meta.dirname, "../..");

let sandbox: WindowSandbox;
let kelto: KeltoWindow | undefined;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

/** A present student of the demo school, read beside the sandbox from its database. */
function demoStudent(): { id: string; name: string } {
  const db = new Database(sandbox.database, { readonly: true, fileMustExist: true });
  try {
    const row = db
      .prepare<[string], { id: string; name: string }>(
        `SELECT people.id AS id, people.name AS name FROM people
         JOIN accounts ON accounts.school_id = people.school_id AND accounts.user_type = 'school'
         WHERE accounts.email = ? AND people.kind = 'student' AND people.left_at IS NULL
         ORDER BY people.created_at DESC LIMIT 1`,
      )
      .get(demoSchool.email);
    if (row === undefined) throw new Error("the demo school has no student");
    return row;
  } finally {
    db.close();
  }
}

// *.kelto.localhost is loopback; Node's resolver does not know that, the window does.
const loopback: LookupFunction = (_hostname, options, callback) => {
  if (options.all) callback(null, [{ address: "127.0.0.1", family: 4 }]);
  else callback(null, "127.0.0.1", 4);
};

/** The bytes at a sandbox address, as a browser handed the link would fetch them. */
function download(url: string): Promise<{ status: number; bytes: Buffer }> {
  const ca = readFileSync(path.join(repo, "build/sandbox/ca.pem"));
  return new Promise((resolve, reject) => {
    request(url, { ca, lookup: loopback, agent: false }, (incoming) => {
      const chunks: Buffer[] = [];
      incoming.on("data", (chunk: Buffer) => chunks.push(chunk));
      incoming.on("error", reject);
      incoming.on("end", () => resolve({ status: incoming.statusCode ?? 0, bytes: Buffer.concat(chunks) }));
    })
      .on("error", reject)
      .end();
  });
}

/** Every byte value and then some: what a text-only path on the way would damage. */
const sent = Buffer.from(Array.from({ length: 3000 }, (_, index) => (index * 31 + (index >> 8)) & 0xff));
const fileName = "bulletin trimestre 1.pdf";

describe("a student's documents", () => {
  test("a document uploaded on the profile downloads with the same bytes", async () => {
    kelto = await launchKelto();
    await signIn(kelto);
    const student = demoStudent();
    await visit(kelto, `/en/u/students/student/?_id=${student.id}&tab=documents`);
    const page = controls(kelto);
    await page.waitShown("heading", "Documents");
    await page.click("button", "Add Document");
    await page.waitShown("dialog", /Add Document/);
    await page.fill("Title", "Bulletin du premier trimestre");
    // The file picker is the system's own dialog: the file goes into the form's file input as a
    // drop would put it there.
    await kelto.run(
      `const input = document.querySelector('[role="dialog"] input[type="file"]');
       const transfer = new DataTransfer();
       transfer.items.add(new File([new Uint8Array(arguments[0])], arguments[1], { type: "application/pdf" }));
       input.files = transfer.files;
       input.dispatchEvent(new Event("change", { bubbles: true }));`,
      Array.from(sent),
      fileName,
    );
    await page.waitShown("button", `Remove ${fileName}`);
    await kelto.screenshot("documents-dialog");
    await kelto.run(`document.querySelector('[role="dialog"] button[type="submit"]').click();`);
    await page.waitGone("dialog", /Add Document/, 30_000);

    await page.click("link", `Download ${fileName}`);
    let opened: string[] = [];
    const deadline = Date.now() + 15_000;
    while (opened.length === 0 && Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 200));
      opened = await kelto.openedInBrowser();
    }
    await kelto.screenshot("documents-list");
    expect(opened).toHaveLength(1);
    const fetched = await download(opened[0] ?? "");
    expect(fetched.status).toBe(200);
    expect(fetched.bytes.equals(sent)).toBe(true);
  });
});
