// The sandbox as `make sandbox` runs it, on the sandbox deployment's port (the one the test build
// of the window is compiled against), with a database of its own in a temporary folder. It can be
// stopped and started again on the same data, as a connection that drops and comes back.
// KELTO_WINDOW_DEPLOYMENT names another deployment file, for a window built against another port.
import { type ChildProcess, spawn } from "node:child_process";
import { once } from "node:events";
import { readFileSync } from "node:fs";
import { mkdtemp, rm } from "node:fs/promises";
import { request } from "node:https";
import type { LookupFunction } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";

const repo = path.resolve(import.meta.dirname, "../..");

/** The api origin of a deployment file (relative to the checkout), such as https://api.kelto.localhost:8443. */
export function apiOriginOf(deploymentFile: string): string {
  const deployment = JSON.parse(readFileSync(path.resolve(repo, deploymentFile), "utf8")) as {
    apiOrigin: string;
  };
  return deployment.apiOrigin.replace(/\/+$/, "");
}

/** The api origin of the deployment the window is built for. */
export const apiOrigin = apiOriginOf(process.env.KELTO_WINDOW_DEPLOYMENT ?? "deployments/sandbox.json");
const deployment = JSON.parse(
  readFileSync(path.resolve(repo, process.env.KELTO_WINDOW_DEPLOYMENT ?? "deployments/sandbox.json"), "utf8"),
) as { convexUrl: string };
/** The realtime service's address in the same deployment, such as https://convex.kelto.localhost:8443. */
export const convexUrl = deployment.convexUrl.replace(/\/+$/, "");

export interface SandboxRelease {
  /** The version offered as an update (`--latest-version`). */
  latestVersion?: string;
  /** Older programs must update before they go on (`--minimum-version`). */
  minimumVersion?: string;
}

export interface SandboxProcessOptions extends SandboxRelease {
  /** The api origin whose port the sandbox listens on; the window's deployment when not given. */
  apiOrigin?: string;
  /** A web export for the sandbox to serve on its site host (`--site`). */
  site?: string;
  /** Also seed the school of 5,000 students (`--large-school`). */
  largeSchool?: boolean;
}

export interface WindowSandbox {
  /** The SQLite file the sandbox keeps its data in, for a journey to read or prepare rows. */
  readonly database: string;
  /** Every line the sandbox printed so far (logins, verification codes, reset links). */
  readonly output: string[];
  /**
   * Starts it again on the same database; it is running after `startWindowSandbox`. `hold` names
   * requests it then never answers, as "before PATH" or "after PATH" (handled, its changes stored).
   */
  start(hold?: string): Promise<void>;
  /** Stops it; the port no longer answers. */
  stop(): Promise<void>;
  /** Kills it at once, as a crash or a pulled plug would: requests in flight get no answer. */
  kill(): Promise<void>;
  /** Waits until the sandbox says it holds a request (see `start`). */
  holding(timeoutMs?: number): Promise<string>;
  /** Sends an operation as the interface does, with the given bearer token. */
  call(operation: string, body: unknown, token?: string): Promise<{ status: number; reply: unknown }>;
  /** Stops it and removes its database. */
  close(): Promise<void>;
}

// *.kelto.localhost is loopback; Node's resolver does not know that, the window does.
const loopback: LookupFunction = (_hostname, options, callback) => {
  if (options.all) callback(null, [{ address: "127.0.0.1", family: 4 }]);
  else callback(null, "127.0.0.1", 4);
};

function post(
  url: string,
  body: unknown,
  token: string | undefined,
): Promise<{ status: number; reply: unknown }> {
  const authority = readFileSync(path.join(repo, "build/sandbox/ca.pem"));
  const headers: Record<string, string> = { "Content-Type": "application/json", locale: "en" };
  if (token !== undefined) headers.Authorization = `Bearer ${token}`;
  return new Promise((resolve, reject) => {
    const outgoing = request(
      url,
      { method: "POST", headers, ca: authority, lookup: loopback, agent: false },
      (incoming) => {
        const chunks: Buffer[] = [];
        incoming.on("data", (chunk: Buffer) => chunks.push(chunk));
        incoming.on("error", reject);
        incoming.on("end", () => {
          const text = Buffer.concat(chunks).toString("utf8");
          try {
            resolve({ status: incoming.statusCode ?? 0, reply: JSON.parse(text) });
          } catch {
            reject(new Error(`${url} answered ${incoming.statusCode} with ${text.slice(0, 200)}`));
          }
        });
      },
    );
    outgoing.on("error", reject);
    outgoing.end(JSON.stringify(body));
  });
}

export async function startWindowSandbox(release: SandboxProcessOptions = {}): Promise<WindowSandbox> {
  const origin = release.apiOrigin ?? apiOrigin;
  const port = new URL(origin).port || "443";
  const folder = await mkdtemp(path.join(tmpdir(), "kelto-window-sandbox-"));
  const database = path.join(folder, "sandbox.sqlite");
  const options = ["--database", database, "--port", port];
  if (release.latestVersion !== undefined) options.push("--latest-version", release.latestVersion);
  if (release.minimumVersion !== undefined) options.push("--minimum-version", release.minimumVersion);
  if (release.site !== undefined) options.push("--site", release.site);
  if (release.largeSchool === true) options.push("--large-school");
  const output: string[] = [];
  let running: ChildProcess | undefined;
  // Where the lines of the latest start begin.
  let heldFrom = 0;

  const start = async (hold?: string) => {
    if (running) return;
    heldFrom = output.length;
    const env = { ...process.env };
    if (hold === undefined) delete env.KELTO_SANDBOX_HOLD;
    else env.KELTO_SANDBOX_HOLD = hold;
    const child = spawn(process.execPath, [path.join(repo, "sandbox/start.mjs"), ...options], {
      cwd: repo,
      env,
      stdio: ["ignore", "pipe", "pipe"],
    });
    running = child;
    let pending = "";
    const ready = new Promise<void>((resolve, reject) => {
      const take = (chunk: Buffer) => {
        pending += chunk.toString("utf8");
        const lines = pending.split("\n");
        pending = lines.pop() ?? "";
        for (const line of lines) {
          output.push(line);
          if (line.startsWith("Demo logins")) resolve();
        }
      };
      child.stdout?.on("data", take);
      child.stderr?.on("data", take);
      child.once("exit", (code, signal) => {
        if (running === child) running = undefined;
        reject(
          new Error(
            `the sandbox ended (${signal ?? code}) before it was ready; is another one on its port?\n` +
              output.slice(-10).join("\n"),
          ),
        );
      });
    });
    let timer: NodeJS.Timeout | undefined;
    const late = new Promise<never>((_, reject) => {
      timer = setTimeout(() => reject(new Error("the sandbox was not ready after 60 s")), 60_000);
    });
    try {
      await Promise.race([ready, late]);
    } catch (error) {
      child.kill("SIGKILL");
      throw error;
    } finally {
      clearTimeout(timer);
    }
  };

  const stop = async () => {
    const child = running;
    if (!child) return;
    running = undefined;
    if (child.exitCode !== null || child.signalCode !== null) return;
    const exited = once(child, "exit");
    child.kill("SIGTERM");
    const forced = setTimeout(() => child.kill("SIGKILL"), 10_000);
    await exited;
    clearTimeout(forced);
  };

  const kill = async () => {
    const child = running;
    if (!child) return;
    running = undefined;
    if (child.exitCode !== null || child.signalCode !== null) return;
    const exited = once(child, "exit");
    child.kill("SIGKILL");
    await exited;
  };

  const holding = async (timeoutMs = 30_000) => {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      const line = output.slice(heldFrom).find((each) => each.startsWith("Holding "));
      if (line !== undefined) return line;
      if (Date.now() > deadline) throw new Error("the sandbox holds no request");
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };

  await start();
  return {
    database,
    output,
    start,
    stop,
    kill,
    holding,
    call: (operation, body, token) => post(`${origin}${operation}`, body, token),
    async close() {
      await stop();
      await rm(folder, { recursive: true, force: true });
    },
  };
}
