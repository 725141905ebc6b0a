// The realtime service's socket from the real window: the page's content policy admits the
// deployment's own address (with its port), the certificate is trusted, the bearer token signs the
// socket in, and a live query answers. A socket to any other port is refused by the policy.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn } from "./pages";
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
