// The tour: every page of the embedded export in every locale, in the real window at its
// smallest size, signed in to the demo school, light and dark, saved as
// build/tour/<locale>/<route>.png and <route>.dark.png; then the pages of a flat school and of a
// school without payments. The pages come from the export the test build embeds, so a page that a
// later change adds is in the tour without a word here. It fails, listing each problem beside
// its route, on a console error, a content-policy violation, a missing message, a dead link or
// a page that scrolls sideways.
//   node --import tsx e2e/window/tour.ts        (under a display; `make tour` brings its own)
import { mkdir, rm, writeFile } from "node:fs/promises";
import path from "node:path";
import { demoPassword, demoSchools } from "../../sandbox/src/seed/schools";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit } from "./pages";
import { exportedRoutes } from "./routes";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { inspectInPage, outsideSchemes } from "./tour-checks";
import { recordQueries } from "./tour-records";

const repo = path.resolve(import.meta.dirname, "../..");
const destination = path.join(repo, "build/tour");

type Theme = "light" | "dark";

/** "en/u-dashboard.png" for "/en/u/dashboard/"; a locale's own start page is "en/index.png". */
function fileFor(route: string, theme: Theme): string {
  const [locale, ...rest] = route.split("/").filter(Boolean);
  const name = rest.length > 0 ? rest.join("-") : "index";
  return path.join(locale ?? "", `${name}${theme === "dark" ? ".dark" : ""}.png`);
}

/** The window at its minimum size, where sideways scroll would show first. */
const smallest = { width: 1024, height: 700 };

/** One school signed in, and what of it the tour visits. */
interface Visit {
  email: string;
  /** The pictures' folder under build/tour/, empty for the demo school's. */
  folder: string;
  locales: string[];
  themes: Theme[];
}

const schoolOf = (type: string) => {
  const school = demoSchools.find((each) => each.schoolType === type);
  if (!school) throw new Error(`no demo school of type ${type}`);
  return school;
};

const visits: Visit[] = [
  { email: demoSchools[0]?.email ?? "", folder: "", locales: ["en", "fr", "ar"], themes: ["light", "dark"] },
  // Classes in place of groups, paid by mode.
  { email: schoolOf("support").email, folder: "flat", locales: ["en"], themes: ["light"] },
  // Groups and no student payments.
  { email: schoolOf("public").email, folder: "no-payments", locales: ["ar"], themes: ["light"] },
];

/** What a page shows while it loads: a skeleton, a busy region, a spinner that speaks for the page. */
const loading = '[aria-busy="true"], [data-slot="skeleton"], [data-slot="spinner"][role="status"]';

/**
 * Runs in the page: resolves once the page has drawn its fonts, shows nothing loading, runs no
 * transition (a spinner's endless turn does not count) and its content has not changed for
 * `quiet` ms, as when its reads have answered; or after `limit` ms, whichever is first.
 */
const settledInPage = `
  const [loading, quiet, limit] = args;
  const started = performance.now();
  let changed = performance.now();
  const observer = new MutationObserver(() => { changed = performance.now(); });
  observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  const still = () =>
    document.fonts.status === "loaded" &&
    !document.querySelector(loading) &&
    document.getAnimations().every((each) =>
      each.playState !== "running" || each.effect?.getTiming().iterations === Infinity) &&
    performance.now() - changed >= quiet;
  while (!still() && performance.now() - started < limit) await new Promise((next) => setTimeout(next, 50));
  observer.disconnect();
  return still();`;

/** Loads `route` and waits (bounded) until it has settled. */
async function show(kelto: KeltoWindow, route: string): Promise<void> {
  await visit(kelto, route);
  const settled = await kelto.settle<boolean>(settledInPage, loading, 500, 10_000);
  if (!(settled.ok && settled.value)) console.warn(`${route}: still changing after 10 s; taken as it is`);
}

async function tourSchool(
  plan: Visit,
  routes: string[],
  sandbox: WindowSandbox,
  problems: string[],
): Promise<number> {
  const kelto = await launchKelto();
  let pictures = 0;
  try {
    await kelto.client.setWindowRect(null, null, smallest.width, smallest.height);
    await signIn(kelto, { email: plan.email, password: demoPassword });
    const size = await kelto.run<{ width: number; height: number }>(
      "return { width: innerWidth, height: innerHeight };",
    );
    if (size.width !== smallest.width || size.height !== smallest.height)
      problems.push(
        `the window is ${size.width} x ${size.height}, not ${smallest.width} x ${smallest.height}`,
      );
    // A record page shows one of the school's records, as its list's rows lead to it.
    const records = recordQueries(sandbox.database, plan.email);
    const withoutLocale = (route: string) => route.replace(/^\/[^/]+\//, "");
    const shown = routes.filter((route) => plan.locales.some((locale) => route.startsWith(`/${locale}/`)));
    for (const theme of plan.themes) {
      // The user's own choice, kept in storage, as the theme toggle leaves it.
      await kelto.run("localStorage.setItem('theme', arguments[0]);", theme);
      for (const route of shown) {
        const query = records.get(withoutLocale(route)) ?? "";
        const where = `${plan.folder ? `${plan.folder} ` : ""}${route}${query}${theme === "dark" ? " (dark)" : ""}`;
        const file = path.join(destination, plan.folder, fileFor(route, theme));
        try {
          await show(kelto, route + query);
          const found = await kelto.run<string[]>(inspectInPage, routes, outsideSchemes);
          for (const problem of found) {
            problems.push(`${where}: ${problem}`);
            console.error(`  ${problem}`);
          }
          const landed = await kelto.run<string>("return location.pathname;");
          if (landed !== route) problems.push(`${where}: shows ${landed} instead`);
          await mkdir(path.dirname(file), { recursive: true });
          await writeFile(file, await kelto.capture());
          pictures += 1;
          console.log(`${where} -> ${path.relative(repo, file)}`);
        } catch (error) {
          problems.push(`${where}: ${error instanceof Error ? error.message : String(error)}`);
        }
      }
    }
  } finally {
    await kelto.close();
  }
  return pictures;
}

async function tour(): Promise<number> {
  const started = Date.now();
  const routes = await exportedRoutes();
  if (routes.length === 0) {
    console.error(`no pages in the export: build it with make native`);
    return 1;
  }
  await rm(destination, { recursive: true, force: true });
  let sandbox: WindowSandbox | undefined;
  const problems: string[] = [];
  let pictures = 0;
  try {
    sandbox = await startWindowSandbox();
    for (const plan of visits) pictures += await tourSchool(plan, routes, sandbox, problems);
  } finally {
    await sandbox?.close();
  }
  for (const problem of problems) console.error(problem);
  const seconds = Math.round((Date.now() - started) / 1000);
  console.log(
    `${pictures} pictures in ${path.relative(repo, destination)}/ in ${seconds} s; ${problems.length} problems`,
  );
  return problems.length === 0 ? 0 : 1;
}

process.exitCode = await tour();
