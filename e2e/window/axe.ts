// Accessibility checks in the real window: axe-core's rules, run on the page the window shows, and
// the findings a user of a screen reader or of the keyboard would trip over.
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import type { KeltoWindow } from "./kelto-window";

const axeSource = readFile(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

/** A broken rule on one page, with the elements that break it. */
export interface Violation {
  rule: string;
  impact: string;
  help: string;
  /** Each element's selector and, for a contrast rule, the colours and ratio found. */
  elements: string[];
}

/**
 * Runs in the page once its content holds still: no skeleton or busy region, no transition
 * running (its colours are then final) and no change for `quiet` ms; bounded by `limit` ms.
 */
const stillInPage = `
  const [quiet, limit] = args;
  const started = performance.now();
  let changed = started;
  const watcher = new MutationObserver(() => { changed = performance.now(); });
  watcher.observe(document.documentElement, { subtree: true, childList: true, characterData: true, attributes: true });
  // A dialog fading in is measured in its final colours only once it is wholly opaque: an
  // animation that has not started yet is not among the running ones.
  const fading = () =>
    [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')].some(
      (each) => getComputedStyle(each).opacity !== "1");
  const busy = () =>
    document.querySelector('[aria-busy="true"], [data-slot="skeleton"]') !== null ||
    fading() ||
    document.getAnimations().some((each) =>
      each.playState === "running" && each.effect?.getTiming().iterations !== Infinity);
  while ((busy() || performance.now() - changed < quiet) && performance.now() - started < limit)
    await new Promise((next) => setTimeout(next, 50));
  watcher.disconnect();`;

export async function waitStill(kelto: KeltoWindow, quiet = 400, limit = 10_000): Promise<void> {
  await kelto.settle(stillInPage, quiet, limit);
}

/**
 * The serious and critical violations of the page as it stands (or of the part `within`, a
 * selector), after it has settled. axe-core is loaded into the page through the driver, which the
 * page's content policy does not govern.
 */
export async function seriousViolations(kelto: KeltoWindow, within?: string): Promise<Violation[]> {
  await waitStill(kelto);
  if (!(await kelto.run<boolean>(`return typeof window.axe?.run === "function";`)))
    await kelto.run(`${await axeSource}\n;return null;`);
  const found = await kelto.settle<Violation[]>(
    `const context = args[0] ? document.querySelector(args[0]) : document;
     if (!context) throw new Error("nothing on the page matches " + args[0]);
     const result = await window.axe.run(context, { resultTypes: ["violations"] });
     return result.violations
       .filter((each) => each.impact === "serious" || each.impact === "critical")
       .map((each) => ({
         rule: each.id,
         impact: each.impact,
         help: each.help,
         elements: each.nodes.map((node) => {
           const why = [...node.any, ...node.all, ...node.none].map((check) => check.message).join("; ");
           return node.target.join(" ") + (each.id.includes("contrast") ? " (" + why + ")" : "");
         }),
       }));`,
    within ?? null,
  );
  if (!found.ok) throw new Error(`axe-core did not run: ${found.reason}`);
  return found.value;
}

/** One readable block per page and rule, for a failure message. */
export function describeViolations(where: string, violations: Violation[]): string[] {
  return violations.map(
    (each) =>
      `${where}: ${each.rule} (${each.impact}) ${each.help}\n${each.elements.map((element) => `    ${element}`).join("\n")}`,
  );
}
