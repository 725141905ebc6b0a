// The offline dialog as the connectivity monitor drives it: the platform stops answering (the
// sandbox stops), the dialog covers the page; it answers again, the dialog goes without a click.
import { afterAll, beforeAll, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { visit } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  kelto = await launchKelto();
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

// The monitor probes every 20 s while online and every 5 s while offline.
const monitorNotices = 60_000;

test("the offline dialog comes when the platform stops answering and goes when it is back", {
  timeout: 180_000,
}, async () => {
  const page = controls(kelto);
  // The gate is on every page, the login page too.
  await visit(kelto, "/en/login/");
  await page.waitShown("button", "Login");
  expect(await page.isShown("alertdialog", "No internet connection")).toBe(false);

  await sandbox.stop();
  await page.waitShown("alertdialog", "No internet connection", monitorNotices);
  await kelto.screenshot("journey-offline");

  // Trying again while still offline: the button says it is checking and cannot be pressed
  // twice; the probe still finds nothing, so the dialog stays.
  await page.click("button", "Try again");
  const checking = await kelto.run<{ text: string; disabled: boolean } | null>(`
    const button = Array.from(document.querySelectorAll("[role=alertdialog] button"))
      .find((each) => each.textContent.includes("Checking connection…"));
    return button ? { text: button.textContent.trim(), disabled: button.disabled } : null;`);
  expect(checking).toEqual({ text: "Checking connection…", disabled: true });
  await page.waitShown("button", "Try again", 20_000);
  expect(await page.isShown("alertdialog", "No internet connection")).toBe(true);

  await sandbox.start();
  await page.waitGone("alertdialog", "No internet connection", monitorNotices);
  await page.waitShown("button", "Login");
  await kelto.screenshot("journey-back-online");
});
