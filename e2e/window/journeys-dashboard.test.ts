// The dashboard a school opens on, and the canteen it links to: figures, notices that open in the
// browser, the week's schedule, and a menu item created, shown and deleted.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit, waitForPath } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  kelto = await launchKelto();
  await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

const bodyHas = (text: string) => `document.body.innerText.includes(${JSON.stringify(text)})`;

describe("the dashboard", () => {
  test("shows the school's figures masked behind the PIN, its schedule and the platform's notices", async () => {
    await kelto.waitFor(bodyHas("Total Students"));
    await kelto.waitFor(`document.querySelectorAll("[data-event-id]").length > 0`);
    // The platform's notices replace the built-in ones.
    await kelto.waitFor(bodyHas("Attendance by card or finger"));
    expect(await kelto.run(`return document.body.innerText.includes("Your whole week at a glance");`)).toBe(
      false,
    );
    // The demo school has a PIN: the money tiles show a mask until it is entered.
    expect(await kelto.run(`return document.body.innerText.includes("•••• DA");`)).toBe(true);
    await kelto.screenshot("dashboard-en");
  });

  test("opens a notice in the user's browser and stays on the dashboard", async () => {
    const page = controls(kelto);
    await page.click("button", /^Attendance by card or finger/);
    const deadline = Date.now() + 10_000;
    let opened: string[] = [];
    while (Date.now() < deadline) {
      opened = await kelto.openedInBrowser();
      if (opened.length > 0) break;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    expect(opened.some((url) => url.endsWith("/public/ad-attendance.svg"))).toBe(true);
    expect(await kelto.run("return location.pathname;")).toBe("/en/u/dashboard/");
  });

  test("leads to the canteen, where a menu item is created and deleted", async () => {
    const page = controls(kelto);
    await page.click("link", /^Canteen/);
    await waitForPath(kelto, "/en/u/canteen/");
    await kelto.waitFor(`document.querySelectorAll("[data-menu-item]").length > 0`);
    await kelto.screenshot("canteen-en");

    await page.click("button", "Add Menu Item");
    await page.waitShown("dialog", /Create Menu Item/);
    await page.fill("Food Name", "Rechta du jeudi");
    await page.fill("Ingredients", "rechta");
    await page.click("button", "Add");
    await kelto.screenshot("canteen-form-en");
    await page.click("button", "Create");
    await page.waitGone("dialog", /Create Menu Item/);
    await kelto.waitFor(bodyHas("Rechta du jeudi"));

    await page.click("button", "Delete Rechta du jeudi");
    await page.waitShown("alertdialog", /Delete Menu Item/);
    await page.click("button", "Delete");
    await kelto.waitFor(`!${bodyHas("Rechta du jeudi")}`);
  });

  test("reads right to left in Arabic and in the dark", async () => {
    await kelto.run(`localStorage.setItem("theme", "dark");`);
    await visit(kelto, "/ar/u/dashboard/");
    await kelto.waitFor(
      `document.documentElement.dir === "rtl" && document.querySelectorAll("[data-event-id]").length > 0`,
    );
    await kelto.waitFor(bodyHas("إجراءات سريعة"));
    await kelto.screenshot("dashboard-ar-dark");
    await visit(kelto, "/ar/u/canteen/");
    await kelto.waitFor(`document.querySelectorAll("[data-menu-item]").length > 0`);
    await kelto.screenshot("canteen-ar-dark");
    await kelto.run(`localStorage.setItem("theme", "light");`);
  });
});
