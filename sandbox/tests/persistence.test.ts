import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, expect, it } from "vitest";
import { schools } from "../src/database/schema";
import { demoBranches } from "../src/seed/branches";
import { send, startTestSandbox } from "./harness";

const folder = mkdtempSync(join(tmpdir(), "kelto-sandbox-restart-"));
afterAll(() => rmSync(folder, { recursive: true, force: true }));

it("keeps accounts, tokens, files and upload links across a restart, and seeds once", async () => {
  const databasePath = join(folder, "sandbox.sqlite");
  const before = await startTestSandbox({ databasePath });
  const token = await before.signIn(0);
  const bytes = Buffer.from("Liste des élèves de 1AM");
  const createLink = (fileName: string) =>
    before.call(
      "/common/create-upload-link",
      { data: { contentType: "text/plain", size: bytes.length, fileName } },
      { token },
    );
  const stored = (await createLink("1767225600000_liste.txt")).reply.payload;
  expect(
    (
      await send(stored?.signedUrl ?? "", {
        method: "PUT",
        headers: { "Content-Type": "text/plain" },
        body: bytes,
      })
    ).status,
  ).toBe(200);
  const pending = (await createLink("1767225600001_liste.txt")).reply.payload;
  await before.close();

  const after = await startTestSandbox({ databasePath });
  try {
    expect(after.sandbox.db.select().from(schools).all()).toHaveLength(8 + demoBranches.length);
    expect((await after.call("/classroom/get-settings", {}, { token })).status).toBe(200);
    const origin = (url: string) => url.replace(/^https:\/\/([^/]+)/, after.sandbox.origins.storage);
    expect((await send(origin(stored?.storageUrl ?? ""))).bytes.equals(bytes)).toBe(true);
    const late = await send(origin(pending?.signedUrl ?? ""), {
      method: "PUT",
      headers: { "Content-Type": "text/plain" },
      body: bytes,
    });
    expect(late.status).toBe(200);
  } finally {
    await after.close();
  }
});
