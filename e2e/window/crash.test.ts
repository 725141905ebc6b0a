import { afterAll, beforeAll, expect, test } from "vitest";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { pageHydrated } from "./pages";

let kelto: KeltoWindow;

beforeAll(async () => {
  kelto = await launchKelto();
});

afterAll(async () => {
  await kelto?.close();
});

// The driver gives up its session when the page's process dies, so this window is of its own
// and the reload shows as the fresh web process that loading the page again starts.
test("the page is loaded again when its web process dies", async () => {
  await kelto.waitFor(pageHydrated);
  const before = await kelto.webProcesses();
  expect(before.length).toBeGreaterThan(0);
  for (const pid of before) process.kill(pid, "SIGKILL");
  const deadline = Date.now() + 20_000;
  let after: number[] = [];
  while (Date.now() < deadline) {
    after = (await kelto.webProcesses()).filter((pid) => !before.includes(pid));
    if (after.length > 0) break;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  expect(after.length).toBeGreaterThan(0);
});
