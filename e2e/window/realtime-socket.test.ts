// The realtime service's socket from the real window: the page's content policy admits the
// deployment's own address (with its port), the certificate is trusted, the bearer token signs the
// socket in, and a live query answers. A socket to any other port is refused by the policy. Then the
// realtime library's own web client, run in the page, sees a parent's messages as they are written,
// also after the platform went away and came back.
import { randomUUID } from "node:crypto";
import { readFileSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import Database from "better-sqlite3";
import { afterAll, beforeAll, expect, test } from "vitest";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { demoSchool, signIn } from "./pages";
import { convexUrl, startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let scratch: string;
let kelto: KeltoWindow | undefined;
let token = "";

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  scratch = await mkdtemp(path.join(tmpdir(), "kelto-realtime-"));
  kelto = await launchKelto({ home: path.join(scratch, "home") });
  token = await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

/**
 * Run in the page: opens the sync socket at `address`, signs in and asks whether the signed-in school
 * is online. Gives the first answer to the query, or what stopped the socket, and the policy
 * violations the page reported meanwhile.
 */
const askOverTheSocket = `
  const [address, token] = args;
  const userId = JSON.parse(localStorage.getItem("currentAccount"))._id;
  const violations = [];
  const noted = (event) => violations.push(event.blockedURI);
  document.addEventListener("securitypolicyviolation", noted);
  const outcome = await new Promise((resolve) => {
    let socket;
    try {
      socket = new WebSocket(address.replace(/^https:/, "wss:") + "/api/1.48.0/sync");
    } catch (error) {
      resolve({ stopped: String(error) });
      return;
    }
    const timer = setTimeout(() => resolve({ stopped: "no answer" }), 10000);
    socket.onerror = () => resolve({ stopped: "error" });
    socket.onopen = () => {
      const send = (message) => socket.send(JSON.stringify(message));
      send({ type: "Connect", sessionId: crypto.randomUUID(), connectionCount: 0, lastCloseReason: null, clientTs: Date.now() });
      send({ type: "Authenticate", tokenType: "User", value: token, baseVersion: 0 });
      send({
        type: "ModifyQuerySet",
        baseVersion: 0,
        newVersion: 1,
        modifications: [{ type: "Add", queryId: 0, udfPath: "common:getUserOnlineStatus", args: [{ targetUserId: userId }] }],
      });
    };
    socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      const answer = message.type === "Transition" && message.modifications.find((change) => change.queryId === 0);
      if (!answer) return;
      clearTimeout(timer);
      socket.close();
      resolve({ answer });
    };
  });
  // Violations are reported after the refused attempt; let them arrive.
  await new Promise((resolve) => setTimeout(resolve, 300));
  document.removeEventListener("securitypolicyviolation", noted);
  return { ...outcome, violations };
`;

type Outcome = { answer?: { type: string; value?: unknown }; stopped?: string; violations: string[] };

test("the window's page opens the realtime socket and a live query answers over it", async () => {
  const window = kelto as KeltoWindow;
  const opened = await window.settle<Outcome>(askOverTheSocket, convexUrl, token);
  expect(opened).toEqual({
    ok: true,
    value: {
      answer: expect.objectContaining({ type: "QueryUpdated", value: { isOnline: true, lastSeen: null } }),
      violations: [],
    },
  });

  // The policy names the realtime service's own port, not every port of its host.
  const otherPort = new URL(convexUrl);
  otherPort.port = String(Number(otherPort.port || 443) + 1);
  const refused = await window.settle<Outcome>(askOverTheSocket, otherPort.origin, token);
  expect(refused.ok && refused.value.answer).toBeFalsy();
  expect(refused.ok && refused.value.violations.some((blocked) => blocked.includes(otherPort.host))).toBe(
    true,
  );
});

/** The conversation of the demo school that has messages, and a way to write in it as the parent. */
function parentOfAConversation(databasePath: string) {
  const db = new Database(databasePath, { fileMustExist: true, timeout: 10_000 });
  try {
    const row = db
      .prepare<[string], { id: string; schoolId: string }>(
        `SELECT c.id AS id, c.school_id AS schoolId FROM conversations c
         JOIN accounts a ON a.school_id = c.school_id AND a.email = ?
         ORDER BY c.created_at DESC LIMIT 1`,
      )
      .get(demoSchool.email);
    if (row === undefined) throw new Error("the demo school has no conversation");
    return {
      contactId: row.id,
      writes(content: string): string {
        const id = randomUUID();
        const writer = new Database(databasePath, { fileMustExist: true, timeout: 10_000 });
        writer
          .prepare(
            "INSERT INTO messages (id, school_id, conversation_id, author_school_id, content, attachments, created_at) VALUES (?, ?, ?, NULL, ?, '[]', ?)",
          )
          .run(id, row.schoolId, row.id, content, Date.now());
        writer.close();
        return id;
      },
    };
  } finally {
    db.close();
  }
}

test("the realtime web client in the page sees a parent's message live, also after the platform came back", async () => {
  const window = kelto as KeltoWindow;
  const library = readFileSync(
    path.join(
      path.dirname(createRequire(import.meta.url).resolve("convex/package.json")),
      "dist/browser.bundle.js",
    ),
    "utf8",
  );
  await window.run(`${library}\nwindow.__realtimeLibrary = convex;`);
  const conversation = parentOfAConversation(sandbox.database);
  await window.run(
    `const [address, contactId] = arguments;
     const library = window.__realtimeLibrary;
     const client = new library.ConvexClient(address, { skipConvexDeploymentUrlCheck: true, unsavedChangesWarning: false });
     client.setAuth(async () => localStorage.getItem("kelto.token"));
     const userId = JSON.parse(localStorage.getItem("currentAccount"))._id;
     window.__newest = [];
     client.onUpdate(library.anyApi.inbox.getNewMessage, { contactId, userId }, (message) => window.__newest.push(message && message._id));`,
    convexUrl,
    conversation.contactId,
  );
  const seen = (id: string) => `(window.__newest || []).includes(${JSON.stringify(id)})`;

  const live = conversation.writes("Bonjour, ma fille sera en retard demain.");
  await window.waitFor(seen(live), 15_000);

  await sandbox.stop();
  const whileAway = conversation.writes("Elle arrivera vers 9h.");
  await sandbox.start();
  await window.waitFor(seen(whileAway), 40_000);
  const afterwards = conversation.writes("Merci d'avance.");
  await window.waitFor(seen(afterwards), 15_000);
}, 90_000);
