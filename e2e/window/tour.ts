// The tour: every page of the embedded export in every locale, in the real window, signed in to
// the demo school, saved as build/tour/<locale>/<route>.png. The pages come from the export the
// test build embeds, so a page that a later change adds is in the tour without a word here.
//   node --import tsx e2e/window/tour.ts        (under a display; `make tour` brings its own)
import { mkdir, rm, writeFile } from "node:fs/promises";
import path from "node:path";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit } from "./pages";
import { exportedRoutes } from "./routes";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

const repo = path.resolve(import.meta.dirname, "../..");
const destination = path.join(repo, "build/tour");

/** "en/u-dashboard.png" for "/en/u/dashboard/"; a locale's own start page is "en/index.png". */
function fileFor(route: string): string {
  const [locale, ...rest] = route.split("/").filter(Boolean);
  return path.join(locale ?? "", `${rest.length > 0 ? rest.join("-") : "index"}.png`);
}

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

async function tour(): Promise<number> {
  const pages = await exportedRoutes();
  if (pages.length === 0) {
    console.error(`no pages in the export: build it with make native`);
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
        await writeFile(file, await kelto.capture());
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
