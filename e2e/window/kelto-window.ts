// Launches the real program (kelto-test) under WebKitWebDriver and drives its window: scripts in
// the page, waiting for a condition, screenshots. Each window gets a home folder of its own, with
// a stand-in `xdg-open` that writes down what the program hands to the browser.
import { type ChildProcess, spawn } from "node:child_process";
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import WebDriver, { type Client } from "webdriver";

const repo = path.resolve(import.meta.dirname, "../..");
const executable = process.env.KELTO_TEST_EXECUTABLE ?? path.join(repo, "build/test/kelto-test");
const screenshots = path.join(repo, "build/window-test");

/**
 * Records from document start, in every frame, what a page must never do: content-policy
 * violations, console errors, uncaught errors and unhandled rejections. A catalogue lookup that
 * finds no message, or cannot format it, reports itself as a console error with its code (the
 * page still shows the dotted path): it is kept apart as a missing message.
 */
export const policyObserver = `(() => {
  const seen = [];
  const problems = [];
  Object.defineProperty(window, "__policyViolations", { value: seen });
  Object.defineProperty(window, "__pageProblems", { value: problems });
  document.addEventListener("securitypolicyviolation", (event) => {
    seen.push({ directive: event.violatedDirective, blocked: event.blockedURI, sample: event.sample });
  }, true);
  const described = (value) => {
    if (value instanceof Error) return value.message || String(value);
    if (typeof value === "string") return value;
    try { return JSON.stringify(value); } catch { return String(value); }
  };
  const originalError = console.error.bind(console);
  console.error = (...values) => {
    const coded = values.find((value) => value && typeof value === "object" && typeof value.code === "string");
    const text = values.map(described).join(" ").slice(0, 500);
    const message = coded && /^(MISSING_MESSAGE|INSUFFICIENT_PATH|INVALID_MESSAGE|FORMATTING_ERROR)$/.test(coded.code);
    problems.push({ kind: message ? "missing message" : "console error", text });
    originalError(...values);
  };
  window.addEventListener("error", (event) => {
    problems.push({ kind: "uncaught error", text: described(event.error ?? event.message).slice(0, 500) });
  });
  window.addEventListener("unhandledrejection", (event) => {
    problems.push({ kind: "unhandled rejection", text: described(event.reason).slice(0, 500) });
  });
})();`;

/** A page result; a failure's text is `reason` (a result with an `error` key reads as a driver error). */
export type Settled<T> = { ok: true; value: T } | { ok: false; reason: string };

/** What a script can be given: anything JSON can carry. */
export type ScriptArgument = string | number | boolean | object | null | undefined;

export interface LaunchOptions {
  /** Seconds the stand-in `xdg-open` waits before it exits, as a slow browser start would. */
  openDelaySeconds?: number;
  /** Variables set for the program alone (the driver runs without them). */
  environment?: Record<string, string>;
  /** A command that the program is started through, such as `umockdev-wrapper`. */
  prefix?: string[];
  /**
   * A home folder of the caller's, for a window whose data (local storage, downloads, updates)
   * must outlive it, as a restart of the program needs; `close()` leaves it in place.
   */
  home?: string;
  /** Further arguments for the program, such as `--dev-server=…`. */
  arguments?: string[];
  /** The origin the window's pages come from: the embedded pages' unless a development server's. */
  origin?: string;
}

export interface KeltoWindow {
  readonly client: Client;
  /** The window's home folder; the program keeps its data in `data/education.kelto.desktop`. */
  readonly home: string;
  /** Runs a function body in the page's top frame (or the frame switched to) and returns its value. */
  run<T>(body: string, ...args: ScriptArgument[]): Promise<T>;
  /** Runs an async function body; its result, or the reason it failed as text. */
  settle<T>(body: string, ...args: ScriptArgument[]): Promise<Settled<T>>;
  /** Calls a command through the page's script interface. */
  invoke<T>(command: string, args?: Record<string, unknown>): Promise<Settled<T>>;
  /** Waits until `expression` is true in the page. */
  waitFor(expression: string, timeoutMs?: number): Promise<void>;
  /** A PNG of the window once the page's latest change is drawn. */
  capture(): Promise<Buffer>;
  /** Saves a screenshot as build/window-test/<name>.png and returns its path. */
  screenshot(name: string): Promise<string>;
  /** The URLs that the program handed to the default browser so far. */
  openedInBrowser(): Promise<string[]>;
  /** The names of the files in the user's Downloads folder. */
  downloads(): Promise<string[]>;
  /** The ids of the window's web processes. */
  webProcesses(): Promise<number[]>;
  /** The id of the program's own process. */
  programPid(): Promise<number>;
  /** Waits for the program to end and gives its status as a shell tells it (128 + n: signal n). */
  programExit(timeoutMs: number): Promise<number>;
  close(): Promise<void>;
}

async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() => (typeof address === "object" && address ? resolve(address.port) : reject()));
    });
  });
}

async function until<T>(what: string, timeoutMs: number, attempt: () => Promise<T | undefined>): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  let last: unknown;
  for (;;) {
    try {
      const value = await attempt();
      if (value !== undefined) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline)
      throw new Error(`timed out waiting for ${what}${last ? `: ${String(last)}` : ""}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** The processes below `root`, each with its command name, read from /proc. */
export async function descendants(root: number): Promise<{ pid: number; name: string }[]> {
  const parents = new Map<number, { parent: number; name: string }>();
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = await readFile(`/proc/${entry}/stat`, "utf8").catch(() => "");
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const match = /^(\d+) \((.*)\) \S+ (\d+)/s.exec(stat);
    if (match) parents.set(Number(match[1]), { parent: Number(match[3]), name: match[2] });
  }
  const below = (pid: number): boolean => {
    for (let current = parents.get(pid); current; current = parents.get(current.parent))
      if (current.parent === root) return true;
    return false;
  };
  return [...parents].filter(([pid]) => below(pid)).map(([pid, { name }]) => ({ pid, name }));
}

/**
 * The environment of a program that keeps its data, cache and settings under `home`, apart from
 * the user's, and finds the stand-ins of `home`/bin (such as the default browser) first.
 */
export function homeEnvironment(home: string): NodeJS.ProcessEnv {
  return {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: path.join(home, "data"),
    XDG_CACHE_HOME: path.join(home, "cache"),
    XDG_CONFIG_HOME: path.join(home, "config"),
    PATH: `${path.join(home, "bin")}:${process.env.PATH ?? ""}`,
  };
}

async function startDriver(home: string, port: number): Promise<ChildProcess> {
  const env = homeEnvironment(home);
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
    env,
    stdio: ["ignore", "inherit", "inherit"],
  });
  await until("WebKitWebDriver", 15_000, async () => {
    const response = await fetch(`http://127.0.0.1:${port}/status`);
    return response.ok ? true : undefined;
  });
  return driver;
}

async function prepareHome(options: LaunchOptions): Promise<string> {
  const home = options.home ?? (await mkdtemp(path.join(tmpdir(), "kelto-window-")));
  await mkdir(path.join(home, "bin"), { recursive: true });
  // A restart's launcher writes these anew.
  await rm(path.join(home, "program.pid"), { force: true });
  await rm(path.join(home, "program.status"), { force: true });
  const opener = path.join(home, "bin", "xdg-open");
  const delay = options.openDelaySeconds ?? 0;
  await writeFile(opener, `#!/bin/sh\nprintf '%s\\n' "$1" >> "${home}/opened.txt"\nsleep ${delay}\n`, {
    mode: 0o755,
  });
  await writeFile(path.join(home, "policy-observer.js"), policyObserver);
  return home;
}

const quoted = (text: string) => `'${text.replaceAll("'", `'\\''`)}'`;

/**
 * The "binary" the driver starts: the program with its own variables, through `prefix`, writing
 * down its pid and how it ended, which the driver (its parent) would otherwise keep to itself.
 */
async function writeLauncher(home: string, options: LaunchOptions): Promise<string> {
  const launcher = path.join(home, "kelto-test");
  const exports = Object.entries(options.environment ?? {}).map(
    ([name, value]) => `export ${name}=${quoted(value)}\n`,
  );
  const command = [...(options.prefix ?? []), executable].map(quoted).join(" ");
  await writeFile(
    launcher,
    `#!/bin/sh\n${exports.join("")}${command} "$@" &\n` +
      `echo $! > ${quoted(path.join(home, "program.pid"))}\n` +
      `wait $!\necho $? > ${quoted(path.join(home, "program.status"))}\n`,
    { mode: 0o755 },
  );
  return launcher;
}

export async function launchKelto(options: LaunchOptions = {}): Promise<KeltoWindow> {
  const home = await prepareHome(options);
  const launcher = await writeLauncher(home, options);
  const port = await freePort();
  const driver = await startDriver(home, port);
  let client: Client;
  try {
    client = await WebDriver.newSession({
      hostname: "127.0.0.1",
      port,
      path: "/",
      // Closing the session closes the window, which the driver then reports as missing.
      logLevel: "silent",
      connectionRetryCount: 0,
      capabilities: {
        "webkitgtk:browserOptions": {
          binary: launcher,
          args: [
            "--automation",
            `--observer-script=${path.join(home, "policy-observer.js")}`,
            ...(options.arguments ?? []),
          ],
        },
      } as WebdriverIO.Capabilities,
    });
  } catch (error) {
    driver.kill();
    throw error;
  }
  await client.setTimeouts(undefined, 30_000, 30_000);

  const run = async <T>(body: string, ...args: ScriptArgument[]) =>
    (await client.executeScript(body, args)) as T;
  const settle = async <T>(body: string, ...args: ScriptArgument[]) =>
    (await client.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       const args = Array.from(arguments).slice(0, -1);
       (async () => {
         try {
           const value = await (async () => { ${body} })();
           return { ok: true, value: value === undefined ? null : value };
         } catch (error) {
           return { ok: false, reason: typeof error === "string" ? error : String(error) };
         }
       })().then(done);`,
      args,
    )) as Settled<T>;

  const window: KeltoWindow = {
    client,
    home,
    run,
    settle,
    invoke: (command, args = {}) =>
      settle(`return window.__KELTO__.invoke(args[0], args[1]);`, command, args),
    async waitFor(expression, timeoutMs = 15_000) {
      await until(expression, timeoutMs, async () =>
        (await run(`return !!(${expression});`)) ? true : undefined,
      );
    },
    async capture() {
      // The picture is the last frame drawn, which may lag behind the page just changed.
      await settle(
        "await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));",
      );
      return Buffer.from(await client.takeScreenshot(), "base64");
    },
    async screenshot(name) {
      await mkdir(screenshots, { recursive: true });
      const file = path.join(screenshots, `${name}.png`);
      await writeFile(file, await window.capture());
      return file;
    },
    async openedInBrowser() {
      const text = await readFile(path.join(home, "opened.txt"), "utf8").catch(() => "");
      return text.split("\n").filter(Boolean);
    },
    async downloads() {
      return readdir(path.join(home, "Downloads")).catch(() => []);
    },
    async webProcesses() {
      if (driver.pid === undefined) return [];
      // The kernel keeps 15 characters of a command name.
      return (await descendants(driver.pid))
        .filter(({ name }) => name === "WebKitWebProces")
        .map(({ pid }) => pid);
    },
    programPid: () =>
      until(
        "the program's pid",
        15_000,
        async () => Number(await readFile(path.join(home, "program.pid"), "utf8")) || undefined,
      ),
    programExit: (timeoutMs) =>
      until("the program to end", timeoutMs, async () => {
        const status = await readFile(path.join(home, "program.status"), "utf8").catch(() => "");
        return status.trim() === "" ? undefined : Number(status);
      }),
    async close() {
      await client.deleteSession().catch(() => {});
      // A session the driver gave up on leaves the program running: end what this window started.
      const left = driver.pid === undefined ? [] : await descendants(driver.pid);
      // The program outlives its launcher when the driver ends only the launcher.
      const program = Number(await readFile(path.join(home, "program.pid"), "utf8").catch(() => ""));
      const ended = await readFile(path.join(home, "program.status"), "utf8").catch(() => "");
      if (program && ended === "")
        left.push({ pid: program, name: "kelto-test" }, ...(await descendants(program)));
      for (const { pid } of left) {
        try {
          process.kill(pid, "SIGKILL");
        } catch {
          // Already gone.
        }
      }
      const exited = new Promise((resolve) => driver.once("exit", resolve));
      if (driver.exitCode === null && driver.signalCode === null) {
        driver.kill();
        await exited;
      }
      // Web processes that outlive the program may still be writing their caches for a moment.
      if (options.home === undefined)
        await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    },
  };
  const origin = JSON.stringify(options.origin ?? "kelto://localhost");
  await window.waitFor(`document.readyState === "complete" && location.origin === ${origin}`);
  return window;
}
