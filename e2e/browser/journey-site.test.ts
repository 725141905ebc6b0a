// The interface published as a web site: the sandbox serves the web export over https, and a school
// signs in from a browser, keeps its session in a cookie across a reload, and signs out.
import { existsSync, readFileSync } from "node:fs";
import path from "node:path";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { demoSchool } from "../window/pages";
import { apiOriginOf, startWindowSandbox, type WindowSandbox } from "../window/sandbox-process";
import { launchChromium } from "./chromium";

const repo = path.resolve(import.meta.dirname, "../..");
// KELTO_BROWSER_DEPLOYMENT names another deployment, for a site exported for another port.
const deploymentFile = process.env.KELTO_BROWSER_DEPLOYMENT ?? "deployments/sandbox.json";
const deployment = JSON.parse(readFileSync(path.resolve(repo, deploymentFile), "utf8")) as {
  siteOrigin: string;
};
const apiOrigin = apiOriginOf(deploymentFile);
const siteFolder = path.join(repo, "build/site", path.basename(deploymentFile, ".json"));
const siteHost = new URL(deployment.siteOrigin).hostname;
// The sandbox serves the site host on its one port, beside the API.
const siteOrigin = `https://${siteHost}:${new URL(apiOrigin).port || "443"}`;

let sandbox: WindowSandbox;
let browser: Browser;
let context: BrowserContext;
let page: Page;
const outsideRequests: string[] = [];
const pageErrors: string[] = [];

beforeAll(async () => {
  if (!existsSync(path.join(siteFolder, "en/login/index.html"))) {
    throw new Error(`${siteFolder} holds no web export: make browser-test exports it first`);
  }
  sandbox = await startWindowSandbox({ apiOrigin, site: siteFolder });
  browser = await launchChromium(siteHost);
  // Granted, so that device registration goes on to the service worker and its push subscription.
  context = await browser.newContext({
    locale: "en-GB",
    viewport: { width: 1400, height: 900 },
    permissions: ["notifications"],
  });
  page = await context.newPage();
  page.on("pageerror", (error) => pageErrors.push(error.message));
  page.on("request", (request) => {
    const { hostname } = new URL(request.url());
    if (hostname !== siteHost && !hostname.endsWith(`.${siteHost}`) && !request.url().startsWith("data:")) {
      outsideRequests.push(request.url());
    }
  });
});

afterAll(async () => {
  await context?.close();
  await browser?.close();
  await sandbox?.close();
});

const tokenCookie = async () => (await context.cookies(siteOrigin)).find((cookie) => cookie.name === "token");

describe("the web site", () => {
  test("is refused by a Chromium that pins another key", async () => {
    const other = await launchChromium(siteHost, path.join(repo, "build/sandbox/ca.pem"));
    try {
      const refused = await other.newPage();
      await expect(refused.goto(`${siteOrigin}/en/login/`)).rejects.toThrow(/ERR_CERT/);
    } finally {
      await other.close();
    }
  });

  test("announces the desktop program on the landing page", async () => {
    await page.goto(`${siteOrigin}/en/`);
    expect(await page.evaluate(() => document.documentElement.hasAttribute("data-desktop"))).toBe(false);
    await expect
      .poll(() => page.getByText(/^Kelto Desktop .+ is here$/).isVisible(), { timeout: 20_000 })
      .toBe(true);
  });

  test("a school signs in with the demo login and reaches its dashboard", async () => {
    await page.goto(`${siteOrigin}/en/login/`);
    await page.getByLabel("Email, Phone number or Username").fill(demoSchool.email);
    await page.getByLabel("Password", { exact: true }).fill(demoSchool.password);
    await page.getByRole("button", { name: "Login", exact: true }).click();
    await page.waitForURL(`${siteOrigin}/en/u/dashboard/`, { timeout: 30_000 });
    await page.getByText("Total Students").waitFor({ timeout: 30_000 });
    await page.locator("[data-event-id]").first().waitFor({ timeout: 30_000 });

    // The web build keeps the token as a cookie of the whole site, never in local storage.
    const cookie = await tokenCookie();
    expect(cookie).toMatchObject({ path: "/", sameSite: "Lax", secure: true, httpOnly: false });
    expect(cookie?.expires).toBeGreaterThan(Date.now() / 1000 + 86_400);
    expect(await page.evaluate(() => localStorage.getItem("kelto.token"))).toBeNull();

    // Device registration registers the web-push worker; this browser reaches no push service, so the
    // subscription fails and the device registers with that marker.
    await expect
      .poll(() => page.evaluate(() => localStorage.getItem("deviceToken")), { timeout: 20_000 })
      .toBe("web-push-error");
    const worker = await page.evaluate(
      async () => (await navigator.serviceWorker.getRegistration("/"))?.active?.scriptURL,
    );
    expect(worker).toBe(`${siteOrigin}/sw.js`);
    await page.screenshot({ path: path.join(repo, "build/browser-test/dashboard.png") });
  });

  test("a reload keeps the school signed in, with the sidebar as it was left", async () => {
    await page.keyboard.press("Control+b");
    await page.locator('[data-sidebar-state="collapsed"]').waitFor();
    await page.reload();
    await page.getByText("Total Students").waitFor({ timeout: 30_000 });
    expect(new URL(page.url()).pathname).toBe("/en/u/dashboard/");
    await page.locator('[data-sidebar-state="collapsed"]').waitFor();
    const sidebar = (await context.cookies(siteOrigin)).find((cookie) => cookie.name === "sidebar_state");
    expect(sidebar?.value).toBe("false");
  });

  test("signing out forgets the token and leads to the login page", async () => {
    await page.getByRole("button", { name: "Open profile menu" }).click();
    await page.getByRole("menuitem", { name: "Log out" }).click();
    await page.waitForURL(/\/en\/login\/?$/, { timeout: 30_000 });
    expect(await tokenCookie()).toBeUndefined();
    await page.goto(`${siteOrigin}/en/u/dashboard/`);
    await page.waitForURL(/\/en\/login\/\?callback=/, { timeout: 30_000 });
  });

  test("talked to no host but the sandbox's, and no page failed", () => {
    expect(outsideRequests).toEqual([]);
    expect(pageErrors).toEqual([]);
  });
});
