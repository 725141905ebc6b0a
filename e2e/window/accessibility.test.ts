// No page of the interface, in any language, light or dark, and none of the dialogs a front desk
// lives in, has an accessibility fault that axe-core rates serious or critical.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { describeViolations, seriousViolations } from "./axe";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { scanByWedge } from "./keyboard-wedge";
import { signIn, visit, waitForPath } from "./pages";
import { exportedRoutes } from "./routes";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { cardPrefix, openSchoolFixture, type SchoolFixture } from "./school-fixture";

let sandbox: WindowSandbox;
let school: SchoolFixture;
let kelto: KeltoWindow;
let routes: string[];

const setTheme = (theme: "light" | "dark") =>
  kelto.run(`localStorage.setItem("theme", arguments[0]);`, theme);

/** Every page of `pages` in the theme, with what axe-core finds on each. */
async function sweep(pages: string[], theme: "light" | "dark"): Promise<string[]> {
  await setTheme(theme);
  const problems: string[] = [];
  for (const route of pages) {
    await visit(kelto, route);
    problems.push(...describeViolations(`${route} (${theme})`, await seriousViolations(kelto)));
  }
  return problems;
}

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = openSchoolFixture(sandbox.database);
  routes = await exportedRoutes();
  kelto = await launchKelto();
});

afterAll(async () => {
  await kelto?.close();
  school?.close();
  await sandbox?.close();
});

test("the login page, signed out, in every language, light and dark", async () => {
  await waitForPath(kelto, "/en/login/");
  const logins = routes.filter((route) => route.endsWith("/login/"));
  expect(logins).toHaveLength(3);
  const problems = [...(await sweep(logins, "light")), ...(await sweep(logins, "dark"))];
  await setTheme("light");
  expect(problems, problems.join("\n")).toEqual([]);
});

describe("signed in", () => {
  beforeAll(async () => {
    await visit(kelto, "/en/login/");
    await signIn(kelto);
  });

  test.each(["en", "fr", "ar"])("every page in %s, light", { timeout: 600_000 }, async (locale) => {
    const pages = routes.filter((route) => route.startsWith(`/${locale}/`));
    expect(pages.length).toBeGreaterThanOrEqual(38);
    const problems = await sweep(pages, "light");
    expect(problems, problems.join("\n")).toEqual([]);
  });

  test("every page in English, dark", { timeout: 600_000 }, async () => {
    const problems = await sweep(
      routes.filter((route) => route.startsWith("/en/")),
      "dark",
    );
    await setTheme("light");
    expect(problems, problems.join("\n")).toEqual([]);
  });

  describe.each(["light", "dark"] as const)("the dialogs of the front desk, %s", (theme) => {
    beforeAll(() => setTheme(theme));

    test("the outcome of a scan, and the payment wizard it leads to", async () => {
      const [student] = school.scannableStudents(1);
      if (!student) throw new Error("no student to scan");
      await visit(kelto, "/en/u/dashboard/");
      const page = controls(kelto);
      // The scanner listens once the school's settings are read: its panel's button shows then.
      await page.waitShown("button", "Scanner");
      await scanByWedge(kelto, `${cardPrefix}${student.cardKey}`, "Marked present");
      const problems = describeViolations(`scan dialog (${theme})`, await seriousViolations(kelto));
      await kelto.screenshot(`accessibility-scan-dialog-${theme}`);

      await page.click("button", "Collect payment");
      await page.waitShown("textbox", /^Paid Amount/u);
      problems.push(...describeViolations(`payment wizard (${theme})`, await seriousViolations(kelto)));
      await kelto.screenshot(`accessibility-payment-wizard-${theme}`);
      expect(problems, problems.join("\n")).toEqual([]);
    });

    test("the removal of a student", async () => {
      await visit(kelto, "/en/u/students/");
      const page = controls(kelto);
      await kelto.waitFor(`document.querySelector('[aria-label^="Actions for"]') !== null`, 20_000);
      await page.click("button", /^Actions for/u);
      await page.click("menuitem", /^(Delete|Fire) Student$/u);
      await page.waitShown("heading", /^(Delete|Fire) Student$/u);
      const problems = describeViolations(`removal dialog (${theme})`, await seriousViolations(kelto));
      await kelto.screenshot(`accessibility-removal-dialog-${theme}`);
      expect(problems, problems.join("\n")).toEqual([]);
    });
  });
});
