// What the figures of `make bench` are made of: the memory and processor time of a program's
// processes, read from /proc; the sandbox's own reply time for an operation, asked as the window
// asks it but over one kept connection; and moving between pages timed in the page.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { readFile, writeFile } from "node:fs/promises";
import { Agent, request } from "node:https";
import type { LookupFunction } from "node:net";
import path from "node:path";
import { descendants, type KeltoWindow } from "./kelto-window";
import { apiOrigin } from "./sandbox-process";

export const median = (values: number[]) => {
  const sorted = [...values].sort((first, second) => first - second);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? (sorted[middle] ?? 0) : ((sorted[middle - 1] ?? 0) + (sorted[middle] ?? 0)) / 2;
};

export const MB = 2 ** 20;
/** How long a window is left alone before its memory is read. */
const SETTLE_MS = 3000;

/** `root` and every process below it: for a window, its web, network and sandbox helpers. */
export async function processTree(root: number): Promise<number[]> {
  return [root, ...(await descendants(root)).map(({ pid }) => pid)];
}

/** The proportional set size of these processes together, in bytes; one that has ended counts nothing. */
export async function pssBytes(pids: number[]): Promise<number> {
  let total = 0;
  for (const pid of pids) {
    const rollup = await readFile(`/proc/${pid}/smaps_rollup`, "utf8").catch(() => "");
    const kilobytes = /^Pss:\s+(\d+) kB/m.exec(rollup)?.[1];
    if (kilobytes !== undefined) total += Number(kilobytes) * 1024;
  }
  return total;
}

/** The PSS of `root`'s process tree once the window has been left alone for a moment. */
export async function settledPss(root: number): Promise<number> {
  await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
  return pssBytes(await processTree(root));
}

const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim()) || 100;

/** The processor time these processes have used so far, user and system, in seconds. */
export async function cpuSeconds(pids: number[]): Promise<number> {
  let ticks = 0;
  for (const pid of pids) {
    const stat = await readFile(`/proc/${pid}/stat`, "utf8").catch(() => "");
    // After "pid (name) ": state is field 3, utime and stime are fields 14 and 15.
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    ticks += Number(fields[11] ?? 0) + Number(fields[12] ?? 0);
  }
  return ticks / ticksPerSecond;
}

const authority = readFileSync(path.resolve(import.meta.dirname, "../../build/sandbox/ca.pem"));
const loopback: LookupFunction = (_hostname, options, callback) => {
  if (options.all) callback(null, [{ address: "127.0.0.1", family: 4 }]);
  else callback(null, "127.0.0.1", 4);
};

export interface DirectCaller {
  /** Sends an operation as the window does and gives the milliseconds until its whole reply. */
  time(operation: string, body: unknown): Promise<number>;
  close(): void;
}

/** Operations sent straight to the sandbox with this bearer token, one at a time on one connection. */
export function directCaller(token: string): DirectCaller {
  const kept = new Agent({ keepAlive: true, maxSockets: 1 });
  const time = (operation: string, body: unknown) =>
    new Promise<number>((resolve, reject) => {
      const sent = performance.now();
      const outgoing = request(
        `${apiOrigin}${operation}`,
        {
          method: "POST",
          headers: { "Content-Type": "application/json", locale: "en", Authorization: `Bearer ${token}` },
          ca: authority,
          lookup: loopback,
          agent: kept,
        },
        (incoming) => {
          incoming.resume();
          incoming.on("end", () =>
            incoming.statusCode === 200
              ? resolve(performance.now() - sent)
              : reject(new Error(`${operation} answered ${incoming.statusCode}`)),
          );
        },
      );
      outgoing.on("error", reject);
      outgoing.end(JSON.stringify(body));
    });
  return { time, close: () => kept.destroy() };
}

// True in the page once the dashboard shows the school's own figures and nothing is loading. Its
// placeholder tiles read zero, so a tile's figure other than zero is the platform's (only a
// tile's: the schedule beside them shows the week's dates as soon as it is drawn).
export const dashboardShown = `(() => {
  if (!/\\/u\\/dashboard\\/?$/.test(location.pathname)) return false;
  if (document.querySelector('[data-slot="skeleton"], [aria-busy="true"]')) return false;
  const figures = document.querySelectorAll('[aria-busy="false"] .text-2xl.tabular-nums');
  return [...figures].some((figure) => /[1-9]/.test(figure.textContent));
})()`;

// True in the page once the dashboard is there and its blocks have loaded, whatever they hold.
export const dashboardLoaded = `/\\/u\\/dashboard\\/?$/.test(location.pathname) && !document.querySelector('[data-slot="skeleton"]')`;

// Clicks the sidebar's link named args[0] and gives the milliseconds until `condition` holds and
// is drawn. The condition is written into the script: the page's policy allows no eval.
const clickAndWaitInPage = (condition: string) => `
  const [label] = args;
  const link = [...document.querySelectorAll("a")].find((element) => element.textContent.trim() === label);
  if (!link) throw new Error("no link " + label);
  const holds = () => ${condition};
  const start = performance.now();
  link.click();
  await new Promise((resolve) => {
    const check = () => {
      if (!holds()) return;
      observer.disconnect();
      requestAnimationFrame(resolve);
    };
    const observer = new MutationObserver(check);
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    check();
  });
  return performance.now() - start;`;

export const studentsShown = `/\\/u\\/students\\/?$/.test(location.pathname) && document.querySelectorAll("tbody tr").length >= 50`;

/** Clicks the sidebar's link `label` and gives the milliseconds until `condition` holds and is drawn. */
export async function clickAndWait(kelto: KeltoWindow, label: string, condition: string): Promise<number> {
  const waited = await kelto.settle<number>(clickAndWaitInPage(condition), label);
  if (!waited.ok) throw new Error(`${label}: ${waited.reason}`);
  return waited.value;
}

/**
 * Writes a script's figures to `out` as the bench reads them and prints them; then fails the
 * script if the run saw any fault, so that a figure of a broken run is never taken.
 */
export async function reportFigures(out: string, figures: object, faults: readonly string[]): Promise<void> {
  await writeFile(out, `${JSON.stringify(figures, null, 2)}\n`);
  console.log(JSON.stringify(figures));
  if (faults.length > 0) throw new Error(faults.join("; "));
}

/** Runs a figures script as `tsx <script> <results.json>`: its exit status says whether it held. */
export function runFigures(script: string, main: (out: string) => Promise<void>): void {
  const [out] = process.argv.slice(2);
  if (!out) {
    console.error(`usage: ${script} <results.json>`);
    process.exit(2);
  }
  main(out).then(
    () => process.exit(0),
    (error) => {
      console.error(error instanceof Error ? error.message : error);
      process.exit(1);
    },
  );
}
