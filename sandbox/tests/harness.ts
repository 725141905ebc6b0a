import { mkdtempSync, rmSync } from "node:fs";
import { request as httpsRequest } from "node:https";
import type { LookupFunction } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { type BodyOf, type OperationPath, operations, type ReplyOf } from "@kelto/contract";
import { eq } from "drizzle-orm";
import { accounts } from "../src/database/schema";
import { sandboxAuthority, sandboxCertificate } from "../src/defaults";
import { currentRelease, type Release } from "../src/release";
import { type RunningSandbox, startSandbox } from "../src/sandbox";
import { demoPassword, demoSchools } from "../src/seed/schools";

export interface Answer {
  status: number;
  headers: Record<string, string | string[] | undefined>;
  bytes: Buffer;
  text(): string;
  json(): unknown;
}

// *.kelto.localhost is loopback; the system resolver does not know that, curl and the window do.
export const loopback: LookupFunction = (_hostname, options, callback) => {
  if (options.all) callback(null, [{ address: "127.0.0.1", family: 4 }]);
  else callback(null, "127.0.0.1", 4);
};

export const authority = sandboxAuthority();

/** An https request that trusts only the sandbox's authority, so the certificate is checked too. */
export function send(
  url: string,
  init: { method?: string; headers?: Record<string, string>; body?: string | Buffer } = {},
): Promise<Answer> {
  return new Promise((resolve, reject) => {
    const outgoing = httpsRequest(
      url,
      { method: init.method ?? "GET", headers: init.headers, ca: authority, lookup: loopback, agent: false },
      (incoming) => {
        const chunks: Buffer[] = [];
        incoming.on("data", (chunk: Buffer) => chunks.push(chunk));
        incoming.on("error", reject);
        incoming.on("end", () => {
          const bytes = Buffer.concat(chunks);
          resolve({
            status: incoming.statusCode ?? 0,
            headers: incoming.headers,
            bytes,
            text: () => bytes.toString("utf8"),
            json: () => JSON.parse(bytes.toString("utf8")),
          });
        });
      },
    );
    outgoing.on("error", reject);
    outgoing.end(init.body);
  });
}

export interface TestSandbox {
  sandbox: RunningSandbox;
  databasePath: string;
  /** Every line the sandbox printed to its terminal. */
  announcements: string[];
  /** Moves the sandbox's clock forward. */
  advance(milliseconds: number): void;
  /** Calls an operation as the interface does; the reply is typed but not checked. */
  call<Path extends OperationPath>(
    path: Path,
    body: BodyOf<Path>,
    options?: { token?: string; locale?: string },
  ): Promise<{ status: number; reply: ReplyOf<Path> }>;
  /** Signs a demo school in and returns its token. */
  signIn(index: number): Promise<string>;
  /** The id of a demo school's own school record, "" when there is none. */
  schoolId(index: number): string;
  /** Stops the server; removes the database unless the test gave its path. */
  close(): Promise<void>;
}

export async function startTestSandbox(
  options: {
    databasePath?: string;
    release?: Release;
    uploadLimit?: number;
    /** Stops the sandbox's clock at this instant (it moves only by `advance`); the seed dates from it. */
    startAt?: number;
    /** A web export to serve on kelto.localhost. */
    siteFolder?: string;
  } = {},
): Promise<TestSandbox> {
  const folder =
    options.databasePath === undefined ? mkdtempSync(join(tmpdir(), "kelto-sandbox-")) : undefined;
  const databasePath = options.databasePath ?? join(folder as string, "sandbox.sqlite");
  const announcements: string[] = [];
  let offset = 0;
  const sandbox = await startSandbox({
    port: 0,
    databasePath,
    certificate: sandboxCertificate(),
    hosts: {
      api: "api.kelto.localhost",
      storage: "storage.kelto.localhost",
      probe: "probe.kelto.localhost",
      convex: "convex.kelto.localhost",
    },
    release: options.release ?? currentRelease,
    interfaceOrigin: "kelto://localhost",
    ...(options.uploadLimit === undefined ? {} : { uploadLimit: options.uploadLimit }),
    ...(options.siteFolder === undefined
      ? {}
      : { site: { host: "kelto.localhost", folder: options.siteFolder } }),
    now: () => (options.startAt ?? Date.now()) + offset,
    announce: (line) => announcements.push(line),
  });
  const call: TestSandbox["call"] = async (path, body, { token, locale } = {}) => {
    const headers: Record<string, string> = { "Content-Type": "application/json", locale: locale ?? "en" };
    if (token !== undefined) headers.Authorization = `Bearer ${token}`;
    const json = JSON.stringify(body);
    // Node frames no body of a DELETE unless its length is given.
    headers["Content-Length"] = String(Buffer.byteLength(json));
    const answer = await send(`${sandbox.origins.api}${path}`, {
      method: operations[path].method,
      headers,
      body: json,
    });
    return { status: answer.status, reply: answer.json() as ReplyOf<typeof path> };
  };
  return {
    sandbox,
    databasePath,
    announcements,
    advance: (milliseconds) => {
      offset += milliseconds;
    },
    call,
    signIn: async (index) => {
      const school = demoSchools[index];
      if (school === undefined) throw new Error(`no demo school ${index}`);
      const { reply } = await call("/auth/login", {
        identifier: school.email,
        password: demoPassword,
        keepMeLoggedIn: true,
      });
      if (reply.token === undefined) throw new Error(`${school.email} did not sign in: ${reply.message}`);
      return reply.token;
    },
    schoolId: (index) =>
      sandbox.db
        .select()
        .from(accounts)
        .where(eq(accounts.email, demoSchools[index]?.email ?? ""))
        .get()?.schoolId ?? "",
    close: async () => {
      await sandbox.close();
      if (folder !== undefined) rmSync(folder, { recursive: true, force: true });
    },
  };
}
