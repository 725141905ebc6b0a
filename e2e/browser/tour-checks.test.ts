// The tour's page checks on small pages with known faults, in Chromium: each fault is found,
// and a sound page, with a wide table in its own scroll box, gives no problem.
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { policyObserver } from "../window/kelto-window";
import { inspectInPage, outsideSchemes } from "../window/tour-checks";
import { launchChromium } from "./chromium";

const origin = "https://app.kelto.localhost";
const routes = ["/en/u/students/", "/en/u/students/student/"];

let browser: Browser;
let page: Page;

beforeAll(async () => {
  browser = await launchChromium("kelto.localhost");
  const context = await browser.newContext({ viewport: { width: 1024, height: 700 } });
  await context.addInitScript(policyObserver);
  page = await context.newPage();
});

afterAll(async () => {
  await browser?.close();
});

/** Serves `body` as the students page and inspects it once its scripts have run. */
async function inspect(body: string, head = ""): Promise<string[]> {
  await page.route(`${origin}/**`, (route) =>
    route.fulfill({
      contentType: "text/html",
      body: `<!doctype html><html><head>${head}</head><body>${body}</body></html>`,
    }),
  );
  await page.goto(`${origin}/en/u/students/`);
  await page.waitForTimeout(200);
  await page.unroute(`${origin}/**`);
  return page.evaluate(([check, known, outside]) => new Function(check)(known, outside) as string[], [
    inspectInPage,
    routes,
    outsideSchemes,
  ] as const);
}

describe("the tour's page checks", () => {
  test("pass a sound page", async () => {
    const result = await inspect(`
      <main style="width: 600px">
        <a href="/en/u/students/student/?_id=7">Amine</a>
        <a href="/en/u/students">Students</a>
        <a href="#top">Top</a>
        <a href="https://help.kelto.localhost/">Help</a>
        <a href="mailto:contact@kelto.localhost">Mail</a>
        <a href="tel:+213555102030">Call</a>
        <div style="overflow-x: auto"><table style="width: 2000px"><tr><td>wide</td></tr></table></div>
      </main>`);
    expect(result).toEqual([]);
  });

  test("name every fault of a faulty page", async () => {
    const problems = await inspect(
      `
      <img src="${origin}/logo.png" alt="">
      <main style="width: 600px">
        <a href="/en/u/nowhere/">Lost</a>
        <a href="javascript:void 0">Nothing</a>
        <div data-slot="card" style="width: 900px">Too wide</div>
      </main>
      <script>
        console.error("the roster failed");
        const missing = new Error("MISSING_MESSAGE: students.nothing (en)");
        missing.code = "MISSING_MESSAGE";
        console.error(missing);
        setTimeout(() => { throw new Error("thrown later"); });
        Promise.reject(new Error("never caught"));
      </script>`,
      `<meta http-equiv="Content-Security-Policy" content="img-src 'none'">`,
    );
    // The rejection and the late error may come in either order.
    expect(problems).toHaveLength(8);
    expect(problems).toEqual(
      expect.arrayContaining([
        expect.stringMatching(/^content policy: img-src blocked .*logo\.png/),
        "console error: the roster failed",
        "missing message: MISSING_MESSAGE: students.nothing (en)",
        "unhandled rejection: never caught",
        expect.stringMatching(/^uncaught error: .*thrown later/),
        "dead link: /en/u/nowhere/",
        "dead link: javascript:void 0",
        expect.stringMatching(
          /^sideways scroll: the main area is 900 px wide in 600 px; div\[card\] "Too wide"/,
        ),
      ]),
    );
  });
});
