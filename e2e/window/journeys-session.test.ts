// Signing in, staying signed in across a restart of the program, and the way back to the login
// page when the platform refuses the token.
import { mkdtemp, readdir, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, storedToken, waitForPath } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let home: string;
let kelto: KeltoWindow | undefined;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  home = await mkdtemp(path.join(tmpdir(), "kelto-session-"));
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
  if (home) await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

/** Whether any file under `folder` holds `text`, as UTF-8 or as UTF-16 (WebKit's local storage). */
async function holds(folder: string, text: string): Promise<boolean> {
  const needles = [Buffer.from(text, "utf8"), Buffer.from(text, "utf16le")];
  const entries = await readdir(folder, { recursive: true, withFileTypes: true }).catch(() => []);
  for (const entry of entries) {
    if (!entry.isFile()) continue;
    const bytes = await readFile(path.join(entry.parentPath, entry.name)).catch(() => Buffer.alloc(0));
    if (needles.some((needle) => bytes.includes(needle))) return true;
  }
  return false;
}

async function waitUntilWritten(text: string, timeoutMs = 20_000): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (!(await holds(path.join(home, "data"), text))) {
    if (Date.now() > deadline) throw new Error("the window never wrote its local storage to disk");
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

describe("a school signs in", () => {
  let token: string;

  test("a signed-out window goes to the login page, and the demo login opens the dashboard", async () => {
    kelto = await launchKelto({ home });
    await waitForPath(kelto, "/en/login/");
    expect(await kelto.run("return new URLSearchParams(location.search).get('callback');")).toBe(
      "/en/u/dashboard/",
    );
    await kelto.screenshot("journey-login");
    token = await signIn(kelto);
    const session = await kelto.run<{ _id?: string; userType?: string; config?: unknown } | null>(
      `return JSON.parse(localStorage.getItem("currentAccount") ?? "null");`,
    );
    expect(session).toMatchObject({ userType: "school", config: expect.any(Object) });
    await kelto.screenshot("journey-dashboard");
  });

  test("after a restart of the program the school is still signed in", async () => {
    if (!kelto) throw new Error("the first window did not open");
    await waitUntilWritten(token);
    await kelto.close();
    kelto = await launchKelto({ home });
    await waitForPath(kelto, "/en/u/dashboard/");
    expect(await storedToken(kelto)).toBe(token);
    // The guard let the page through: the school's own pages show, not the login form.
    await controls(kelto).waitShown("link", /dashboard/i);
    expect(await controls(kelto).isShown("button", "Login")).toBe(false);
  });

  test("a token the platform no longer accepts leads back to the login page", async () => {
    if (!kelto) throw new Error("the window did not open");
    // Signing out elsewhere revokes the token on the platform's side.
    const { status } = await sandbox.call(
      "/common/logout",
      { deviceToken: "desktop-no-push", platform: "web" },
      token,
    );
    expect(status).toBe(200);
    // Loading the signed-in pages registers the device, which the platform now refuses with 401.
    await kelto.run("location.reload();");
    await waitForPath(kelto, "/en/login/");
    await controls(kelto).waitShown("button", "Login");
    expect(await storedToken(kelto)).toBeNull();
    // Only the token goes: the account is still known, and no callback is added.
    expect(await kelto.run(`return localStorage.getItem("currentAccount") !== null;`)).toBe(true);
    expect(await kelto.run("return location.search;")).toBe("");
    await kelto.screenshot("journey-refused-token");
  });
});
