// A required update: the platform says this version is too old, the blocking screen offers the
// download, the program downloads it with progress, starts the installer and ends.
import { readFile } from "node:fs/promises";
import path from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;

beforeAll(async () => {
  sandbox = await startWindowSandbox({ latestVersion: "2.3.0", minimumVersion: "2.3.0" });
  kelto = await launchKelto();
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

interface UpdateProgress {
  downloaded: number;
  total: number | null;
  percent: number | null;
  done: boolean;
}

interface Seen {
  events: UpdateProgress[];
  texts: string[];
  bar: boolean;
}

async function installerLog(): Promise<string> {
  const file = path.join(kelto.home, "data/education.kelto.desktop/updates/installer.log");
  const deadline = Date.now() + 10_000;
  for (;;) {
    const text = await readFile(file, "utf8").catch(() => "");
    if (text !== "" || Date.now() > deadline) return text;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test("a required update downloads with progress, starts the installer and ends the program", {
  timeout: 120_000,
}, async () => {
  const page = controls(kelto);
  await signIn(kelto);
  await page.waitShown("heading", "Update required");
  await kelto.screenshot("journey-update-required");

  // What the page shows while it downloads, and the program's progress events, from here on.
  const listening = await kelto.settle(`
    const seen = { events: [], texts: [], bar: false };
    window.__update = seen;
    const look = () => {
      if (document.querySelector("[role=progressbar]")) seen.bar = true;
      for (const line of document.body.innerText.split("\\n")) {
        const text = line.trim();
        if (/^\\d+(\\.\\d)?(B|KB|MB)(\\/ \\d+(\\.\\d)?(B|KB|MB))?$/.test(text) && !seen.texts.includes(text))
          seen.texts.push(text);
      }
    };
    new MutationObserver(look).observe(document.body, { subtree: true, childList: true, characterData: true });
    await window.__KELTO__.listen("updater://progress", (event) => seen.events.push(event.payload));`);
  expect(listening).toEqual({ ok: true, value: null });

  await page.click("button", "Download update");
  // The program ends 600 ms after it has started the installer: read what was seen at once.
  const seen = await kelto.settle<Seen>(`
    await new Promise((resolve) => {
      const installing = () => document.body.innerText.includes("Installing… the app will restart");
      if (installing()) return resolve();
      new MutationObserver(() => installing() && resolve())
        .observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    return window.__update;`);
  expect(seen.ok).toBe(true);
  if (!seen.ok) return;
  const { events, texts, bar } = seen.value;
  expect(bar).toBe(true);
  expect(texts.length).toBeGreaterThan(0);
  // The sandbox's installer is 2 MiB: several steps, in order, the last one complete.
  expect(events.length).toBeGreaterThan(2);
  const downloaded = events.map((event) => event.downloaded);
  expect(downloaded).toEqual([...downloaded].sort((a, b) => a - b));
  expect(events.at(-1)).toEqual({ downloaded: 2 << 20, total: 2 << 20, percent: 100, done: true });

  expect(await kelto.programExit(15_000)).toBe(0);
  expect(await installerLog()).toMatch(/ \/UPDATE\n$/);
});
