// Printing access cards from the real window to a PDF file. A page that WebDriver drives never
// prints (the web view ignores print() under automation), so the window is started a second time
// without the driver, on the same home and so the same signed-in school, with a page script that
// picks the students in the list as the operator does and presses "Print Cards". GTK's own dialog
// then opens with only its file printer, which writes the PDF once it is picked and printed to.
import { type ChildProcess, execFile, spawn } from "node:child_process";
import { mkdir, readdir, readFile, rm, stat, writeFile } from "node:fs/promises";
import path from "node:path";
import { promisify } from "node:util";
import { homeEnvironment } from "./kelto-window";

const run = promisify(execFile);
const executable =
  process.env.KELTO_TEST_EXECUTABLE ?? path.resolve(import.meta.dirname, "../../build/test/kelto-test");
/** The printouts and their pages as pictures, beside the window tests' screenshots. */
const printouts = path.resolve(import.meta.dirname, "../../build/window-test");

/** The whole screen as a PNG file: there is no driver to ask for the window's picture. */
const screenshot = (file: string) =>
  run("gst-launch-1.0", [
    "-q",
    "ximagesrc",
    "num-buffers=1",
    "!",
    "videoconvert",
    "!",
    "pngenc",
    "!",
    "filesink",
    `location=${file}`,
  ]);
const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * Which rows of the students list to print: the first `count` after searching for `search`; with
 * `withArabicName`, the last of them gives way to the first row named in Arabic unless one is in.
 */
export interface CardSelection {
  search?: string;
  count: number;
  withArabicName?: boolean;
}

/** The page script: on the students list of the top frame, searches, ticks the first rows and presses "Print Cards". */
function selectionScript(selection: CardSelection): string {
  return `(() => {
  if (window.top !== window) return;
  const selection = ${JSON.stringify(selection)};
  if (!location.pathname.endsWith("/u/students/")) {
    if (location.pathname.includes("/u/")) location.href = "/en/u/students/";
    return;
  }
  const rows = () => [...document.querySelectorAll("tbody tr")].filter((row) =>
    row.querySelector('[role="checkbox"][aria-label="Select row"]'));
  const hydrated = () => Object.keys(document.body ?? {}).some((key) => key.startsWith("__reactProps"));
  const until = (test) => new Promise((resolve) => {
    const timer = setInterval(() => { if (test()) { clearInterval(timer); resolve(); } }, 100);
  });
  (async () => {
    await until(() => hydrated() && rows().length > 0);
    if (selection.search) {
      const box = document.querySelector('input[aria-label="Search students..."]');
      const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
      setValue.call(box, selection.search);
      box.dispatchEvent(new Event("input", { bubbles: true }));
      await until(() => rows().length === 1 && rows()[0].textContent.includes(selection.search));
    }
    await until(() => rows().length >= selection.count);
    const chosen = rows().slice(0, selection.count);
    const arabic = (row) => /[\u0600-\u06ff]/.test(row.textContent);
    if (selection.withArabicName && !chosen.some(arabic)) {
      const named = rows().find(arabic);
      if (named) chosen[chosen.length - 1] = named;
    }
    // One at a time, as a hand does: each tick is drawn before the next.
    for (const row of chosen) {
      const box = row.querySelector('[role="checkbox"][aria-label="Select row"]');
      box.click();
      await until(() => box.getAttribute("aria-checked") === "true");
    }
    const button = () => [...document.querySelectorAll("button")].find((each) =>
      each.textContent.trim() === "Print Cards");
    await until(() => button() && !button().disabled &&
      document.querySelectorAll('tbody [role="checkbox"][aria-checked="true"]').length === selection.count);
    button().click();
  })();
})();
`;
}

async function until<T>(what: string, timeoutMs: number, attempt: () => Promise<T | undefined>): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await attempt().catch(() => undefined);
    if (value !== undefined) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

/** The id of the first visible window whose name matches, if any. */
async function windowNamed(pattern: string): Promise<string | undefined> {
  const { stdout } = await run("xdotool", ["search", "--onlyvisible", "--name", pattern]);
  return stdout.trim().split("\n")[0] || undefined;
}

/** The first PDF file in `folder` once its size has stopped changing. */
async function finishedPdf(folder: string): Promise<string | undefined> {
  const found = (await readdir(folder)).find((name) => name.endsWith(".pdf"));
  if (found === undefined) return undefined;
  const file = path.join(folder, found);
  const before = (await stat(file)).size;
  await new Promise((resolve) => setTimeout(resolve, 500));
  const after = (await stat(file)).size;
  if (before === 0 || before !== after) return undefined;
  const text = await readFile(file, "latin1");
  return text.trimEnd().endsWith("%%EOF") ? file : undefined;
}

/**
 * Prints the cards of `selection` from the students list of the window that `home` belongs to
 * (a home a driven window signed in on, now closed) and gives the PDF's path,
 * build/window-test/<name>.pdf.
 */
export function printCardsToPdf(home: string, selection: CardSelection, name: string): Promise<string> {
  return printPageToPdf(home, selectionScript(selection), name);
}

/**
 * Starts the window of `home` without the driver, with `pageScript` running in every page, and
 * gives the PDF that the print dialog it leads to writes, build/window-test/<name>.pdf. A script
 * that prints a frame presses its button itself. One that opens a window of its own cannot: the
 * web view opens one only for a real key or click, so with `pressEnter` it focuses the button and
 * Enter is pressed on the window until the dialog shows.
 */
export async function printPageToPdf(
  home: string,
  pageScript: string,
  name: string,
  options: { pressEnter?: boolean } = {},
): Promise<string> {
  const script = path.join(home, `${name}.js`);
  await writeFile(script, pageScript);
  const output = path.join(home, "printed");
  await rm(output, { recursive: true, force: true });
  await mkdir(output, { recursive: true });
  await mkdir(printouts, { recursive: true });
  // GTK's file printer writes output.pdf in the folder the program runs in.
  const program: ChildProcess = spawn(executable, [`--observer-script=${script}`], {
    cwd: output,
    env: {
      ...homeEnvironment(home),
      GTK_PRINT_BACKENDS: "file",
    },
    stdio: ["ignore", "inherit", "inherit"],
  });
  const ended = new Promise((resolve) => program.once("exit", resolve));
  try {
    const main = options.pressEnter ? await until("the window", 30_000, () => windowNamed("^Kelto$")) : "";
    const dialog = await until("the print dialog", 60_000, async () => {
      if (program.exitCode !== null) throw new Error(`the program ended with ${program.exitCode}`);
      const found = await windowNamed("^Print$").catch(() => undefined);
      if (found === undefined && options.pressEnter) {
        // A key sent to a window is marked as synthetic and ignored: focus it and type.
        await run("xdotool", ["windowfocus", "--sync", main]);
        await run("xdotool", ["key", "Return"]);
        await pause(1500);
      }
      return found;
    }).catch(async (error) => {
      await screenshot(path.join(printouts, `${name}-no-dialog.png`)).catch(() => undefined);
      throw error;
    });
    // The file printer is the only one, but the dialog selects none: pick it (the first row of
    // the printer list), then "Print" (Alt+P). The list fills in a moment after the dialog shows.
    let written: string | undefined;
    for (let attempt = 0; attempt < 3 && written === undefined; attempt++) {
      await pause(1000);
      await run("xdotool", ["windowfocus", "--sync", dialog]);
      await run("xdotool", ["mousemove", "--window", dialog, "80", "86", "click", "1"]);
      await pause(300);
      await run("xdotool", ["key", "--window", dialog, "alt+p"]);
      written = await until("the PDF", 15_000, () => finishedPdf(output)).catch(() => undefined);
    }
    if (written === undefined) {
      await screenshot(path.join(printouts, `${name}-no-pdf.png`)).catch(() => undefined);
      throw new Error("the print dialog wrote no PDF");
    }
    const kept = path.join(printouts, `${name}.pdf`);
    await run("cp", [written, kept]);
    return kept;
  } finally {
    program.kill("SIGTERM");
    await ended;
  }
}

export interface PrintedPage {
  /** The texts of the QR codes that decode on the page rendered at 150 dpi, top to bottom. */
  codes: string[];
  /** The page's text. */
  text: string;
}

/** Renders each page of `pdf` at 150 dpi (kept as <pdf>-<n>.png) and reads its codes and text. */
export async function readPrintout(pdf: string): Promise<PrintedPage[]> {
  const info = await run("pdfinfo", [pdf]);
  const count = Number(/^Pages:\s+(\d+)/m.exec(info.stdout)?.[1] ?? 0);
  const pages: PrintedPage[] = [];
  for (let page = 1; page <= count; page++) {
    const picture = `${pdf.replace(/\.pdf$/, "")}-${page}`;
    await run("pdftoppm", [
      "-r",
      "150",
      "-png",
      "-singlefile",
      "-f",
      String(page),
      "-l",
      String(page),
      pdf,
      picture,
    ]);
    // zbarimg ends with 4 when it finds no code: a page without one reads as none.
    const decoded = await run("zbarimg", [
      "--quiet",
      "--raw",
      "-Sdisable",
      "-Sqrcode.enable",
      `${picture}.png`,
    ]).catch((error: { code?: number; stdout?: string }) => {
      if (error.code === 4) return { stdout: "" };
      throw error;
    });
    const text = await run("pdftotext", ["-f", String(page), "-l", String(page), "-layout", pdf, "-"]);
    pages.push({ codes: decoded.stdout.split("\n").filter((line) => line !== ""), text: text.stdout });
  }
  return pages;
}
