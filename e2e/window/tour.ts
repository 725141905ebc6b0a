// The tour: every page of the embedded export in every locale, in the real window, signed in to
// the demo school, saved as build/tour/<locale>/<route>.png. The pages come from the export the
// test build embeds, so a page that a later change adds is in the tour without a word here.
//   node --import tsx e2e/window/tour.ts        (under a display; `make tour` brings its own)
import { mkdir, readdir, rm, writeFile } from "node:fs/promises";
import path from "node:path";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

const repo = path.resolve(import.meta.dirname, "../..");
const exported = path.join(repo, "build/web/sandbox");
const destination = path.join(repo, "build/tour");

/** "/en/u/dashboard/" for en/u/dashboard/index.html: every page under a locale's folder. */
async function routes(): Promise<string[]> {
  const entries = await readdir(exported, { recursive: true });
  return entries
    .filter((entry) => entry.endsWith("index.html"))
    .map((entry) => `/${path.dirname(entry)}/`)
    .filter((route) => /^\/[a-z]{2}(-[A-Z]{2})?\//.test(route))
    .sort();
}

/** "en/u-dashboard.png" for "/en/u/dashboard/"; a locale's own start page is "en/index.png". */
function fileFor(route: string): string {
  const [locale, ...rest] = route.split("/").filter(Boolean);
  return path.join(locale ?? "", `${rest.length > 0 ? rest.join("-") : "index"}.png`);
}

/** Loads `route` and waits (bounded) until it has drawn its fonts and ended its loading states. */
async function show(kelto: KeltoWindow, route: string): Promise<void> {
  await visit(kelto, route);
  await kelto
    .waitFor(
      `document.fonts.status === "loaded" && !document.querySelector('[aria-busy="true"], [data-slot="skeleton"]')`,
      8_000,
    )
    .catch(() => console.warn(`${route}: still loading after 8 s; taken as it is`));
}

async function tour(): Promise<number> {
  const pages = await routes();
  if (pages.length === 0) {
    console.error(`no pages in ${exported}: build it with make native`);
    return 1;
  }
  await rm(destination, { recursive: true, force: true });
  let sandbox: WindowSandbox | undefined;
  let kelto: KeltoWindow | undefined;
  const problems: string[] = [];
  try {
    sandbox = await startWindowSandbox();
    kelto = await launchKelto();
    await signIn(kelto);
    for (const route of pages) {
      const file = path.join(destination, fileFor(route));
      try {
        await show(kelto, route);
        const shown = await kelto.run<string>("return location.pathname + location.search;");
        await mkdir(path.dirname(file), { recursive: true });
        await writeFile(file, Buffer.from(await kelto.client.takeScreenshot(), "base64"));
        console.log(
          `${route} -> ${path.relative(repo, file)}${shown.startsWith(route) ? "" : ` (shows ${shown})`}`,
        );
      } catch (error) {
        problems.push(`${route}: ${error instanceof Error ? error.message : String(error)}`);
      }
    }
  } finally {
    await kelto?.close();
    await sandbox?.close();
  }
  for (const problem of problems) console.error(problem);
  console.log(
    `${pages.length - problems.length} of ${pages.length} pages in ${path.relative(repo, destination)}/`,
  );
  return problems.length === 0 ? 0 : 1;
}

process.exitCode = await tour();
