// The start-up, memory, idle and navigation figures of `make bench`, in the real window on the
// sandbox, each beside the floor it is held to:
//
//   tsx e2e/window/start-to-dashboard.ts <results.json>
//
// - The floor: bench/bare_window beside the program under test, a window with the program's own
//   web view settings on a one-line page: when its first script runs after launch, and the
//   memory (PSS) of all its processes.
// - start_to_dashboard and memory: the program signed in to the demo school, launched again and
//   again on the same data, from launch to the dashboard drawn with the school's figures, and the
//   PSS of the program and all its web processes there.
// - idle_cpu: signed in, the serial scanner listening, nothing happening: the processor time of
//   all its processes over a while.
// - navigate and navigate_large: a click on "Students" in the sidebar to 50 students drawn, in
//   the demo school and in the school of 5,000 students, beside the sandbox's own reply time for
//   the same page of students.
// The program under test is KELTO_TEST_EXECUTABLE (the test build's by default).
import { type ChildProcess, spawn } from "node:child_process";
import { once } from "node:events";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { demoPassword, largeSchool } from "../../sandbox/src/seed/schools";
import { connectUsbScanner, deviceOptions, startUsbScanner } from "./attendance-devices";
import {
  clickAndWait,
  cpuSeconds,
  dashboardShown,
  directCaller,
  median,
  processTree,
  pssBytes,
  runFigures,
  studentsShown,
} from "./bench-measures";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { pageHydrated, signIn } from "./pages";
import { startWindowSandbox } from "./sandbox-process";

const LAUNCHES = 5;
const NAVIGATIONS = 10;
/** How long a window is left alone before its memory is read. */
const SETTLE_MS = 3000;
/** How long the window is left alone before its processor time is read: what a page does just
 * after loading (pictures decoded, a toast going) is not idling. */
const IDLE_SETTLE_MS = 10_000;
const IDLE_MS = 30_000;
const MB = 2 ** 20;

const repo = path.resolve(import.meta.dirname, "../..");
const executable = process.env.KELTO_TEST_EXECUTABLE ?? path.join(repo, "build/test/kelto-test");
const bareWindow = path.join(path.dirname(executable), "bench", "bare_window");

const pause = (milliseconds: number) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// Given to the program at document start: notes when the dashboard is first drawn with its data.
const dashboardObserver = `(() => {
  if (window.top !== window) return;
  const observer = new MutationObserver(() => {
    if (!${dashboardShown}) return;
    observer.disconnect();
    requestAnimationFrame(() => { window.__dashboardShownAt = Date.now(); });
  });
  observer.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
})();`;

/** One launch of the bare window: when its first script ran, and what its processes take then. */
async function bareLaunch(scratch: string): Promise<{ firstScriptMs: number; pss: number }> {
  const home = await mkdtemp(path.join(scratch, "bare-"));
  const environment = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: path.join(home, "data"),
    XDG_CACHE_HOME: path.join(home, "cache"),
    XDG_CONFIG_HOME: path.join(home, "config"),
  };
  const launched = Date.now();
  const child: ChildProcess = spawn(bareWindow, [], {
    env: environment,
    stdio: ["ignore", "pipe", "inherit"],
  });
  try {
    const ended = once(child, "exit").then(() => {
      throw new Error("the bare window ended before its first script");
    });
    const lines = createInterface({ input: child.stdout as NodeJS.ReadableStream });
    const first = new Promise<number>((resolve) =>
      lines.on("line", (line) => {
        const [word, at] = line.split(" ");
        if (word === "first-script") resolve(Number(at));
      }),
    );
    const ran = await Promise.race([first, ended]);
    await pause(SETTLE_MS);
    if (child.pid === undefined) throw new Error("the bare window has no pid");
    return { firstScriptMs: ran - launched, pss: await pssBytes(await processTree(child.pid)) };
  } finally {
    child.kill("SIGKILL");
    await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

/** One launch of the signed-in program whose data is in `home`, to its dashboard drawn. */
async function programLaunch(home: string, observer: string): Promise<{ startMs: number; pss: number }> {
  const kelto = await launchKelto({ home, arguments: [`--observer-script=${observer}`] });
  try {
    await kelto.waitFor("window.__dashboardShownAt", 60_000);
    const shown = await kelto.run<number>("return window.__dashboardShownAt;");
    const startMs = shown - (await kelto.launchedAt());
    await pause(SETTLE_MS);
    return { startMs, pss: await pssBytes(await processTree(await kelto.programPid())) };
  } finally {
    await kelto.close();
  }
}

/** Median milliseconds from a sidebar click on "Students" to 50 students drawn, after an untimed round. */
async function navigations(kelto: KeltoWindow): Promise<number> {
  await kelto.waitFor(dashboardShown, 60_000);
  // The untimed round may meet the full load that a first sign-in on this computer ends with.
  await clickAndWait(kelto, "Students", studentsShown).catch(async () => {
    await kelto.waitFor(`document.readyState === "complete" && ${pageHydrated}`, 60_000);
  });
  await clickAndWait(kelto, "Dashboard", dashboardShown);
  const times: number[] = [];
  for (let round = 0; round < NAVIGATIONS; round++) {
    const students = await clickAndWait(kelto, "Students", studentsShown);
    times.push(students);
    await clickAndWait(kelto, "Dashboard", dashboardShown);
  }
  return median(times);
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
    const bareStart = median(bare.map(({ firstScriptMs }) => firstScriptMs));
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
    const start = median(launches.map(({ startMs }) => startMs));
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
    console.log("idle:", idlePercent, "navigate:", navigate);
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
      navigate: { ms: navigate, sandbox_ms: reply, over_ms: navigate - reply },
      navigate_large: { ms: navigateLarge, sandbox_ms: largeReply, ratio: navigateLarge / navigate },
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
