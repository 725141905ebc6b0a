// The start-up, memory, idle and navigation figures of `make bench`, in the real window on the
// sandbox, each beside the floor it is held to:
//
//   tsx e2e/window/start-to-dashboard.ts <results.json>
//
// - The floor: bench/bare_window beside the program under test, a window with the program's own
//   web view settings on a one-line page: when its first script runs after launch, and the
//   memory (PSS) of all its processes.
// - start_to_dashboard and memory: the program signed in to the demo school, launched again and
//   again on the same data as the bare window is, without the driver, from launch to the
//   dashboard drawn with the school's figures, and the PSS of all its processes there.
// - idle_cpu: signed in, the serial scanner listening, nothing happening: the processor time of
//   all its processes over a while.
// - navigate and navigate_large: a click on "Students" in the sidebar to 50 students drawn, in
//   the demo school and in the school of 5,000 students, beside the sandbox's own reply time for
//   the same page of students.
// The program under test is KELTO_TEST_EXECUTABLE (the test build's by default).
import { type ChildProcess, spawn } from "node:child_process";
import { once } from "node:events";
import { mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { demoPassword, largeSchool } from "../../sandbox/src/seed/schools";
import { connectUsbScanner, deviceOptions, startUsbScanner } from "./attendance-devices";
import {
  clickAndWait,
  cpuSeconds,
  dashboardLoaded,
  dashboardShown,
  directCaller,
  MB,
  median,
  processTree,
  runFigures,
  settledPss,
  studentsShown,
} from "./bench-measures";
import { homeEnvironment, type KeltoWindow, launchKelto } from "./kelto-window";
import { pageHydrated, signIn } from "./pages";
import { startWindowSandbox } from "./sandbox-process";

const LAUNCHES = 5;
const NAVIGATIONS = 10;
/** How long the window is left alone before its processor time is read: what a page does just
 * after loading (pictures decoded, a toast going) is not idling. */
const IDLE_SETTLE_MS = 10_000;
const IDLE_MS = 30_000;

const repo = path.resolve(import.meta.dirname, "../..");
const executable = process.env.KELTO_TEST_EXECUTABLE ?? path.join(repo, "build/test/kelto-test");
const bareWindow = path.join(path.dirname(executable), "bench", "bare_window");

/** Where the observer sends the page once the dashboard is drawn, followed by the time. */
const shownAddress = "https://bench.kelto.invalid/dashboard-shown/";

const pause = (milliseconds: number) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// Given to the program at document start: once the dashboard is drawn with its data, sends the
// top frame to an outside address, which the program hands to the browser (the stand-in
// \`xdg-open\` of the home folder writes it down) while the page stays where it is.
const dashboardObserver = `(() => {
  if (window.top !== window) return;
  const observer = new MutationObserver(() => {
    if (!${dashboardShown}) return;
    observer.disconnect();
    requestAnimationFrame(() => { location.href = "${shownAddress}" + Date.now(); });
  });
  observer.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
})();`;

/**
 * Starts `program` as a user would, without the driver: a home folder of its own (the layout
 * that launchKelto gives the program, so that a session signed in there is found) with a
 * stand-in browser that writes down what it is handed in opened.txt.
 */
async function launchDirectly(program: string, args: string[], home: string): Promise<ChildProcess> {
  await mkdir(path.join(home, "bin"), { recursive: true });
  await rm(path.join(home, "opened.txt"), { force: true });
  await writeFile(
    path.join(home, "bin", "xdg-open"),
    `#!/bin/sh\nprintf '%s\\n' "$1" >> "${home}/opened.txt"\n`,
    {
      mode: 0o755,
    },
  );
  return spawn(program, args, {
    env: homeEnvironment(home),
    stdio: ["ignore", "pipe", "inherit"],
  });
}

/** Ends a window started by `launchDirectly` and every process it started. */
async function endDirectLaunch(child: ChildProcess): Promise<void> {
  if (child.pid === undefined) return;
  for (const pid of (await processTree(child.pid)).reverse()) {
    try {
      process.kill(pid, "SIGKILL");
    } catch {
      // Already gone.
    }
  }
}

/** What a window launched directly reports: the time it printed or handed over, and its memory then. */
async function measureLaunch(
  child: ChildProcess,
  launched: number,
  reported: Promise<number>,
): Promise<{ ms: number; pss: number }> {
  const ended = once(child, "exit").then(() => {
    throw new Error("the window ended before it reported");
  });
  let timer: NodeJS.Timeout | undefined;
  const late = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error("the window did not report within 60 s")), 60_000);
  });
  try {
    const at = await Promise.race([reported, ended, late]);
    if (child.pid === undefined) throw new Error("the window has no pid");
    return { ms: at - launched, pss: await settledPss(child.pid) };
  } finally {
    clearTimeout(timer);
  }
}

/** One launch of the bare window: when its first script ran, and what its processes take then. */
async function bareLaunch(scratch: string): Promise<{ ms: number; pss: number }> {
  const home = await mkdtemp(path.join(scratch, "bare-"));
  const launched = Date.now();
  const child = await launchDirectly(bareWindow, [], home);
  try {
    const lines = createInterface({ input: child.stdout as NodeJS.ReadableStream });
    const first = new Promise<number>((resolve) =>
      lines.on("line", (line) => {
        const [word, at] = line.split(" ");
        if (word === "first-script") resolve(Number(at));
      }),
    );
    return await measureLaunch(child, launched, first);
  } finally {
    await endDirectLaunch(child);
    await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

/** One launch of the signed-in program whose data is in `home`, to its dashboard drawn. */
async function programLaunch(home: string, observer: string): Promise<{ ms: number; pss: number }> {
  const launched = Date.now();
  const child = await launchDirectly(executable, [`--observer-script=${observer}`], home);
  child.stdout?.resume();
  try {
    const shown = (async () => {
      for (;;) {
        const opened = await readFile(path.join(home, "opened.txt"), "utf8").catch(() => "");
        const line = opened.split("\n").find((text) => text.startsWith(shownAddress));
        if (line !== undefined) return Number(line.slice(shownAddress.length));
        await pause(20);
      }
    })();
    return await measureLaunch(child, launched, shown);
  } finally {
    await endDirectLaunch(child);
  }
}

/**
 * Median milliseconds from a sidebar click on "Students" to 50 students drawn, after an untimed
 * round. Each round goes back to the dashboard and waits for its figures, so that the next click
 * does not queue behind them; `fullLoads` counts the rounds a full load of the page cut short
 * (done again), `slowDashboards` the dashboards whose figures had not come within the script's
 * time (the next round then starts anyway).
 */
async function navigations(
  kelto: KeltoWindow,
): Promise<{ ms: number; fullLoads: number; slowDashboards: number }> {
  let fullLoads = 0;
  let slowDashboards = 0;
  const attempt = async (label: string, condition: string) => {
    for (;;) {
      try {
        return await clickAndWait(kelto, label, condition);
      } catch (error) {
        if (String(error).includes("unload") && ++fullLoads <= 3) {
          await kelto.waitFor(`document.readyState === "complete" && ${pageHydrated}`, 60_000);
        } else if (label === "Dashboard" && !String(error).includes("unload")) {
          slowDashboards++;
          await kelto.waitFor(dashboardLoaded, 60_000);
          return 0;
        } else throw error;
      }
    }
  };
  // The shell's links come after the stored session is found. Just after signing in, the
  // dashboard may be loaded once more, which ends a wait begun in the page before.
  const linksShown = `${dashboardLoaded} && [...document.querySelectorAll("a")].some((link) => link.textContent.trim() === "Students")`;
  for (let loads = 0; ; loads++) {
    try {
      await kelto.waitFor(linksShown, 60_000);
      break;
    } catch (error) {
      if (!String(error).includes("unload") || loads >= 3) throw error;
      fullLoads++;
    }
  }
  await attempt("Students", studentsShown);
  await attempt("Dashboard", dashboardShown);
  const times: number[] = [];
  for (let round = 0; round < NAVIGATIONS; round++) {
    times.push(await attempt("Students", studentsShown));
    await attempt("Dashboard", dashboardShown);
  }
  return { ms: median(times), fullLoads, slowDashboards };
}

/** The sandbox's median time for the page of students that the list asks for first. */
async function studentsReply(token: string): Promise<number> {
  const caller = directCaller(token);
  try {
    const firstPage = { pagination: { cursor: null, numItems: 50 }, filters: { keyword: "" } };
    await caller.time("/classroom/get-students", firstPage);
    const times: number[] = [];
    for (let round = 0; round < NAVIGATIONS; round++)
      times.push(await caller.time("/classroom/get-students", firstPage));
    return median(times);
  } finally {
    caller.close();
  }
}

async function main(out: string) {
  const sandbox = await startWindowSandbox({ largeSchool: true });
  const scratch = await mkdtemp(path.join(tmpdir(), "kelto-start-bench-"));
  const serial = await startUsbScanner("serial");
  let kelto: KeltoWindow | undefined;
  try {
    const bare = [];
    for (let launch = 0; launch < LAUNCHES; launch++) bare.push(await bareLaunch(scratch));
    const bareStart = median(bare.map(({ ms }) => ms));
    const barePss = median(bare.map(({ pss }) => pss));
    console.log("bare window:", JSON.stringify(bare));

    // Signed in once; every launch after that finds the session in the window's data.
    const home = path.join(scratch, "demo");
    kelto = await launchKelto({ home });
    const token = await signIn(kelto);
    await kelto.close();
    kelto = undefined;
    const observer = path.join(scratch, "dashboard-observer.js");
    await writeFile(observer, dashboardObserver);
    const launches = [];
    for (let launch = 0; launch < LAUNCHES; launch++) launches.push(await programLaunch(home, observer));
    const start = median(launches.map(({ ms }) => ms));
    const pss = median(launches.map(({ pss }) => pss));
    console.log("launches:", JSON.stringify(launches));

    // Idle with the scanner listening, then the navigation, in the demo school.
    kelto = await launchKelto(deviceOptions({ scanner: serial, home }));
    await kelto.waitFor(dashboardShown, 60_000);
    await connectUsbScanner(kelto, serial);
    await clickAndWait(kelto, "Dashboard", dashboardShown);
    await pause(IDLE_SETTLE_MS);
    const program = await processTree(await kelto.programPid());
    const before = await cpuSeconds(program);
    await pause(IDLE_MS);
    const idlePercent = (((await cpuSeconds(program)) - before) / (IDLE_MS / 1000)) * 100;
    const navigate = await navigations(kelto);
    console.log("idle:", idlePercent, "navigate:", JSON.stringify(navigate));
    await kelto.close();
    kelto = undefined;
    const reply = await studentsReply(token);

    // The same navigation in the school of 5,000 students.
    kelto = await launchKelto({ home: path.join(scratch, "large") });
    const largeToken = await signIn(kelto, { email: largeSchool.email, password: demoPassword });
    const navigateLarge = await navigations(kelto);
    await kelto.close();
    kelto = undefined;
    const largeReply = await studentsReply(largeToken);

    const results = {
      bare_window: { first_script_ms: bareStart, pss_mb: barePss / MB },
      start_to_dashboard: { ms: start, ratio: start / bareStart },
      memory: { mb: pss / MB, ratio: pss / barePss },
      idle_cpu: { percent: idlePercent },
      navigate: { ...navigate, sandbox_ms: reply, over_ms: navigate.ms - reply },
      navigate_large: { ...navigateLarge, sandbox_ms: largeReply, ratio: navigateLarge.ms / navigate.ms },
    };
    await writeFile(out, `${JSON.stringify(results, null, 2)}\n`);
    console.log(JSON.stringify(results));
  } finally {
    await kelto?.close();
    await serial.stop();
    await sandbox.close();
    await rm(scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

runFigures("start-to-dashboard.ts", main);
