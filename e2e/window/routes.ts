// The pages of the export that the test build embeds: a page that a later change adds is listed
// without a word here.
import { readdir, readFile } from "node:fs/promises";
import path from "node:path";

const repo = path.resolve(import.meta.dirname, "../..");

/** The folder of the export embedded for the deployment the window tests run against. */
async function exportFolder(): Promise<string> {
  const deployment = path.resolve(repo, process.env.KELTO_WINDOW_DEPLOYMENT ?? "deployments/sandbox.json");
  const { name } = JSON.parse(await readFile(deployment, "utf8")) as { name: string };
  return path.join(repo, "build/web", name);
}

/** "/en/u/dashboard/" for en/u/dashboard/index.html: every page under a locale's folder, sorted. */
export async function exportedRoutes(): Promise<string[]> {
  const entries = await readdir(await exportFolder(), { recursive: true });
  return entries
    .filter((entry) => entry.endsWith("index.html"))
    .map((entry) => `/${path.dirname(entry)}/`)
    .filter((route) => /^\/[a-z]{2}(-[A-Z]{2})?\//.test(route))
    .sort();
}
