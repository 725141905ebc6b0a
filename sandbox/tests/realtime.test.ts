// The live queries through the realtime service's own web client, as the interface runs them, over
// the sandbox's sync socket; and the socket's answers to what that client never sends.
import { once } from "node:events";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import Sqlite from "better-sqlite3";
import { ConvexClient } from "convex/browser";
import { makeFunctionReference } from "convex/server";
import { and, desc, eq, isNotNull, isNull } from "drizzle-orm";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { WebSocket } from "ws";
import { newId } from "../src/accounts/secret";
import { openDatabase } from "../src/database/open";
import { accounts, conversations, messages } from "../src/database/schema";
import { createChangeFeed } from "../src/realtime/change-feed";
import { playedStatus } from "../src/realtime/presence";
import { attachRealtime } from "../src/realtime/sync-server";
import { demoPassword, demoSchools } from "../src/seed/schools";
import { authority, loopback, startTestSandbox, type TestSandbox } from "./harness";

type Message = { _id: string; owner: string; content: string; relationship: string; _creationTime: number };
type Status = { isOnline: boolean; lastSeen: number | null };

const getNewMessage = makeFunctionReference<"query", { contactId: string; userId: string }, Message | null>(
  "inbox:getNewMessage",
);
const getUserOnlineStatus = makeFunctionReference<"query", { targetUserId: string }, Status>(
  "common:getUserOnlineStatus",
);

/** The client's sockets trust only the sandbox's authority and find its hosts on loopback. */
class SandboxSocket extends WebSocket {
  constructor(address: string, options: { origin?: string } = {}) {
    super(address, { ca: authority, lookup: loopback, ...options });
  }
}

let harness: TestSandbox;
let token = "";
let otherToken = "";
let schoolAccountId = "";
let conversation = { id: "", personId: "" };
let otherConversationId = "";
const clients: ConvexClient[] = [];

function connect(
  fetchToken: () => Promise<string | null>,
  onAuth?: (signedIn: boolean) => void,
): ConvexClient {
  const client = new ConvexClient(harness.sandbox.origins.convex, {
    webSocketConstructor: SandboxSocket as unknown as typeof globalThis.WebSocket,
    skipConvexDeploymentUrlCheck: true,
    logger: false,
  });
  client.setAuth(fetchToken, onAuth);
  clients.push(client);
  return client;
}

/** Every value a subscription yields, and a way to wait for one that passes a test. */
function watch<Value>(subscribe: (next: (value: Value) => void, fail: (error: Error) => void) => () => void) {
  const values: Value[] = [];
  const errors: Error[] = [];
  const waiters = new Set<() => void>();
  const settle = () => {
    for (const waiter of [...waiters]) waiter();
  };
  const stop = subscribe(
    (value) => {
      values.push(value);
      settle();
    },
    (error) => {
      errors.push(error);
      settle();
    },
  );
  const until = <Found>(find: () => Found | undefined, what: string): Promise<Found> =>
    new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        waiters.delete(check);
        reject(
          new Error(`timed out waiting for ${what}; saw ${JSON.stringify(values)} ${errors.join(", ")}`),
        );
      }, 8_000);
      const check = () => {
        const found = find();
        if (found === undefined) return;
        clearTimeout(timer);
        waiters.delete(check);
        resolve(found);
      };
      waiters.add(check);
      check();
    });
  return {
    values,
    errors,
    stop,
    next: (test: (value: Value) => boolean, what: string) => until(() => values.find(test), what),
    failure: (what: string) => until(() => errors[0], what),
  };
}

/** Writes a message as the other party and tells the change feed, as the inbox's handlers do. */
function partyWrites(conversationId: string, content: string, at: number): string {
  const id = newId();
  harness.sandbox.db
    .insert(messages)
    .values({
      id,
      schoolId: harness.schoolId(0),
      conversationId,
      authorSchoolId: null,
      content,
      attachments: [],
      createdAt: at,
      editedAt: null,
      deletedAt: null,
    })
    .run();
  harness.sandbox.changes.tell({ kind: "message", schoolId: harness.schoolId(0), conversationId });
  return id;
}

beforeAll(async () => {
  harness = await startTestSandbox();
  token = await harness.signIn(0);
  otherToken = await harness.signIn(1);
  const db = harness.sandbox.db;
  schoolAccountId =
    db
      .select({ id: accounts.id })
      .from(accounts)
      .where(eq(accounts.email, demoSchools[0]?.email ?? ""))
      .get()?.id ?? "";
  const own = db
    .select()
    .from(conversations)
    .where(and(eq(conversations.schoolId, harness.schoolId(0)), isNotNull(conversations.personId)))
    .all();
  conversation = { id: own[0]?.id ?? "", personId: own[0]?.personId ?? "" };
  otherConversationId = own[1]?.id ?? "";
});

afterAll(async () => {
  await Promise.all(clients.map((client) => client.close()));
  await harness?.close();
});

describe("the newest message of a conversation", () => {
  test("comes at once, and again, alone, when the other party writes", async () => {
    const client = connect(async () => token);
    const newest = harness.sandbox.db
      .select()
      .from(messages)
      .where(and(eq(messages.conversationId, conversation.id), isNull(messages.deletedAt)))
      .orderBy(desc(messages.createdAt))
      .get();
    const open = watch<Message | null>((next, fail) =>
      client.onUpdate(getNewMessage, { contactId: conversation.id, userId: schoolAccountId }, next, fail),
    );
    const other = watch<Message | null>((next, fail) =>
      client.onUpdate(getNewMessage, { contactId: otherConversationId, userId: schoolAccountId }, next, fail),
    );
    const first = await open.next((message) => message !== null, "the newest message");
    expect(first).toMatchObject({
      _id: newest?.id,
      content: newest?.content,
      relationship: conversation.id,
      owner: newest?.authorSchoolId ? schoolAccountId : conversation.personId,
      _creationTime: newest?.createdAt,
      attachment: [],
    });
    await other.next((message) => message !== null, "the other conversation's message");

    const id = partyWrites(conversation.id, "Merci, à demain.", Date.now());
    const update = await open.next((message) => message?._id === id, "the new message");
    expect(update).toMatchObject({ owner: conversation.personId, content: "Merci, à demain." });
    // The other conversation did not change: its subscriber hears nothing more.
    expect(other.values).toHaveLength(1);

    // Another process writes to the file, with no handler to tell the feed.
    const outside = new Sqlite(harness.databasePath);
    const later = newId();
    outside
      .prepare(
        "INSERT INTO messages (id, school_id, conversation_id, author_school_id, content, attachments, created_at) VALUES (?, ?, ?, NULL, ?, '[]', ?)",
      )
      .run(later, harness.schoolId(0), conversation.id, "Écrit d'ailleurs", Date.now() + 500);
    outside.close();
    await open.next((message) => message?._id === later, "the message written by another process");
    expect(other.values).toHaveLength(1);
    open.stop();
    other.stop();
  });

  test("is not told across schools, nor for another account than the signed-in one", async () => {
    const client = connect(async () => otherToken);
    const foreign = watch<Message | null>((next, fail) =>
      client.onUpdate(getNewMessage, { contactId: conversation.id, userId: schoolAccountId }, next, fail),
    );
    expect((await foreign.failure("a refusal")).message).toContain("not the signed-in account");

    const otherAccountId =
      harness.sandbox.db
        .select({ id: accounts.id })
        .from(accounts)
        .where(eq(accounts.email, demoSchools[1]?.email ?? ""))
        .get()?.id ?? "";
    const asItself = watch<Message | null>((next, fail) =>
      client.onUpdate(getNewMessage, { contactId: conversation.id, userId: otherAccountId }, next, fail),
    );
    expect(await asItself.next(() => true, "an answer")).toBeNull();
  });

  test("reaches a branch in its conversation with the school, as the school's message, with its presence", async () => {
    const shared = harness.sandbox.db
      .select()
      .from(conversations)
      .where(eq(conversations.schoolId, harness.schoolId(0)))
      .all()
      .find((row) => row.partnerSchoolId !== null);
    const branch = harness.sandbox.db
      .select()
      .from(accounts)
      .where(eq(accounts.schoolId, shared?.partnerSchoolId ?? ""))
      .get();
    const { reply } = await harness.call("/auth/login", {
      identifier: branch?.email ?? "",
      password: demoPassword,
      keepMeLoggedIn: true,
    });
    const client = connect(async () => reply.token ?? null);
    const open = watch<Message | null>((next, fail) =>
      client.onUpdate(getNewMessage, { contactId: shared?.id ?? "", userId: branch?.id ?? "" }, next, fail),
    );
    await open.next((message) => message !== null, "the seeded message");
    await harness.call(
      "/inbox/send-message",
      { messageData: { content: "À mardi, donc.", relationship: shared?.id ?? "", attachment: [] } },
      { token },
    );
    const update = await open.next(
      (message) => message?.content === "À mardi, donc.",
      "the school's message",
    );
    expect(update).toMatchObject({ owner: schoolAccountId, relationship: shared?.id });
    open.stop();

    // Each school is told whether the other is online.
    harness.sandbox.realtime.presence.set(branch?.id ?? "", true);
    const own = connect(async () => token);
    const status = watch<Status>((next, fail) =>
      own.onUpdate(getUserOnlineStatus, { targetUserId: branch?.id ?? "" }, next, fail),
    );
    await status.next((value) => value.isOnline, "the branch online");
    status.stop();
  });
});

describe("signing in on the socket", () => {
  test("a refused token is reported and leaves the queries unanswered", async () => {
    const signedIn: boolean[] = [];
    const client = connect(
      async () => "not-a-token",
      (state) => signedIn.push(state),
    );
    const refused = watch<Status>((next, fail) =>
      client.onUpdate(getUserOnlineStatus, { targetUserId: conversation.personId }, next, fail),
    );
    expect((await refused.failure("the query's refusal")).message).toContain("Not signed in");
    expect(signedIn).toEqual([false]);
    expect(refused.values).toEqual([]);
  });
});

describe("who is online", () => {
  test("the school is online while its client is connected, and seen when it left", async () => {
    const watcher = connect(async () => otherToken);
    harness.sandbox.realtime.presence.set(schoolAccountId, false);
    const status = watch<Status>((next, fail) =>
      // The other school asks about itself first, to be sure its socket is signed in.
      watcher.onUpdate(getUserOnlineStatus, { targetUserId: schoolAccountId }, next, fail),
    );
    await status.next(() => true, "a first status");

    const own = connect(async () => token);
    const ownStatus = watch<Status>((next, fail) =>
      own.onUpdate(getUserOnlineStatus, { targetUserId: schoolAccountId }, next, fail),
    );
    await ownStatus.next((value) => value.isOnline, "the school online");
    await own.close();
    const left = Date.now();
    harness.sandbox.realtime.presence.set(conversation.personId, true);
    // The other school sees nothing of a school that is not its own.
    expect(status.values.every((value) => !value.isOnline && value.lastSeen === null)).toBe(true);

    const again = connect(async () => token);
    const person = watch<Status>((next, fail) =>
      again.onUpdate(getUserOnlineStatus, { targetUserId: conversation.personId }, next, fail),
    );
    await person.next((value) => value.isOnline, "the person played online");
    harness.sandbox.realtime.presence.set(conversation.personId, false);
    const offline = await person.next((value) => !value.isOnline, "the person gone");
    expect(offline.lastSeen).toBeGreaterThanOrEqual(left);
  });

  test("seeded people start online or seen within a few hours, by their id", () => {
    const start = Date.UTC(2026, 0, 5, 9);
    const statuses = Array.from({ length: 60 }, (_, index) => playedStatus(`person-${index}`, start));
    const online = statuses.filter((status) => status.isOnline).length;
    expect(online).toBeGreaterThan(5);
    expect(online).toBeLessThan(40);
    for (const status of statuses.filter((status) => !status.isOnline)) {
      expect(status.lastSeen).toBeLessThan(start);
      expect(status.lastSeen).toBeGreaterThan(start - 5 * 3_600_000);
    }
    expect(playedStatus("person-7", start)).toEqual(playedStatus("person-7", start));
  });
});

test("a dropped connection comes back by itself with its queries", async () => {
  const client = connect(async () => token);
  const open = watch<Message | null>((next, fail) =>
    client.onUpdate(getNewMessage, { contactId: conversation.id, userId: schoolAccountId }, next, fail),
  );
  await open.next((message) => message !== null, "the newest message");
  const reconnected = new Promise<void>((resolve) => {
    let dropped = false;
    const stop = client.subscribeToConnectionState((state) => {
      if (!state.isWebSocketConnected) dropped = true;
      else if (dropped) {
        stop();
        resolve();
      }
    });
  });
  harness.sandbox.realtime.dropConnections();
  await reconnected;
  const id = partyWrites(conversation.id, "Je suis revenu.", Date.now() + 1_000);
  await open.next((message) => message?._id === id, "the message written after the drop");
}, 15_000);

describe("the socket itself", () => {
  /** A raw socket: sends the messages and collects the replies until `count` have come. */
  async function exchange(
    sent: unknown[],
    count: number,
    host = harness.sandbox.origins.convex,
  ): Promise<unknown[]> {
    const socket = new SandboxSocket(`${host.replace("https:", "wss:")}/api/1.48.0/sync`);
    const replies: unknown[] = [];
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        socket.terminate();
        resolve(replies);
      }, 1_500);
      socket.on("error", reject);
      socket.on("open", () => {
        for (const message of sent) socket.send(JSON.stringify(message));
      });
      socket.on("message", (data) => {
        replies.push(JSON.parse(data.toString()));
        if (replies.length === count) {
          clearTimeout(timer);
          socket.close();
          resolve(replies);
        }
      });
    });
  }

  const versions = (querySet: number, identity: number) => ({ querySet, identity, ts: expect.any(String) });

  test("answers an unknown function with its failure, and a remove with the query's removal", async () => {
    const replies = await exchange(
      [
        { type: "Connect", sessionId: "s", connectionCount: 0, lastCloseReason: null, clientTs: 0 },
        { type: "Authenticate", tokenType: "User", value: token, baseVersion: 0 },
        {
          type: "ModifyQuerySet",
          baseVersion: 0,
          newVersion: 1,
          modifications: [{ type: "Add", queryId: 0, udfPath: "inbox:deleteEverything", args: [{}] }],
        },
        {
          type: "ModifyQuerySet",
          baseVersion: 1,
          newVersion: 2,
          modifications: [{ type: "Remove", queryId: 0 }],
        },
        { type: "Mutation", requestId: 0, udfPath: "inbox:sendMessage", args: [{}] },
      ],
      4,
    );
    expect(replies).toEqual([
      { type: "Transition", startVersion: versions(0, 0), endVersion: versions(0, 1), modifications: [] },
      {
        type: "Transition",
        startVersion: versions(0, 1),
        endVersion: versions(1, 1),
        modifications: [
          expect.objectContaining({
            type: "QueryFailed",
            queryId: 0,
            errorMessage: "Could not find public function for 'inbox:deleteEverything'.",
          }),
        ],
      },
      {
        type: "Transition",
        startVersion: versions(1, 1),
        endVersion: versions(2, 1),
        modifications: [{ type: "QueryRemoved", queryId: 0 }],
      },
      expect.objectContaining({ type: "MutationResponse", requestId: 0, success: false }),
    ]);
  });

  test.each([
    [
      "a refused token",
      { type: "Authenticate", tokenType: "User", value: "forged", baseVersion: 0 },
      "AuthError",
    ],
    [
      "an out-of-step query set",
      { type: "ModifyQuerySet", baseVersion: 3, newVersion: 4, modifications: [] },
      "FatalError",
    ],
    ["text that is no message", { hello: "there" }, "FatalError"],
  ])("refuses %s", async (_, message, type) => {
    const replies = await exchange([message], 1);
    expect(replies).toEqual([expect.objectContaining({ type })]);
  });

  test("keeps an idle connection alive with pings", async () => {
    const folder = mkdtempSync(join(tmpdir(), "kelto-realtime-"));
    const database = openDatabase(join(folder, "sandbox.sqlite"));
    const server = createServer();
    const realtime = attachRealtime(server, {
      db: database.db,
      dataVersion: database.dataVersion,
      changes: createChangeFeed(),
      now: Date.now,
      host: "convex.kelto.localhost",
      allowedOrigin: () => true,
      pingInterval: 50,
    });
    server.listen(0, "127.0.0.1");
    await once(server, "listening");
    const { port } = server.address() as AddressInfo;
    const socket = new WebSocket(`ws://127.0.0.1:${port}/api/1.48.0/sync`, {
      headers: { host: `convex.kelto.localhost:${port}` },
    });
    const pings: unknown[] = [];
    socket.on("message", (data) => pings.push(JSON.parse(data.toString())));
    await once(socket, "open");
    await new Promise((resolve) => setTimeout(resolve, 300));
    socket.terminate();
    realtime.close();
    server.close();
    database.close();
    rmSync(folder, { recursive: true, force: true });
    expect(pings.length).toBeGreaterThanOrEqual(2);
    expect(new Set(pings.map((ping) => JSON.stringify(ping)))).toEqual(new Set(['{"type":"Ping"}']));
  });

  test("opens only on the realtime host's sync path, and only for the interface's pages", async () => {
    const foreignPage = new SandboxSocket(
      `${harness.sandbox.origins.convex.replace("https:", "wss:")}/api/1.48.0/sync`,
      {
        origin: "https://elsewhere.example",
      },
    );
    await expect(
      new Promise((resolve, reject) => {
        foreignPage.on("open", resolve);
        foreignPage.on("error", reject);
      }),
    ).rejects.toThrow(/403/);
    await expect(exchange([], 1, harness.sandbox.origins.api)).rejects.toThrow(/421/);
    const wrongPath = new SandboxSocket(
      `${harness.sandbox.origins.convex.replace("https:", "wss:")}/api/sync`,
    );
    await expect(
      new Promise((resolve, reject) => {
        wrongPath.on("open", resolve);
        wrongPath.on("error", reject);
      }),
    ).rejects.toThrow(/404/);
  });
});
