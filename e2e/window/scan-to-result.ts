// The scan_to_result figure of `make bench`, in the real window on the sandbox:
//
//   tsx e2e/window/scan-to-result.ts <results.json>
//
// 1. From the last byte of a card on the serial scanner to its "Marked present" drawn in the
//    window, median of TIMED scans, less the median time that the sandbox takes to answer the same
//    operation asked directly over a kept connection.
// 2. A burst of BURST different cards sent at once while the user moves between pages: every card
//    must reach the page once and the platform once, in the order sent, or the figure fails.
// The program under test is KELTO_TEST_EXECUTABLE (the test build's by default).
import { type DirectCaller, directCaller, median, reportFigures, runFigures } from "./bench-measures";
import type { KeltoWindow } from "./kelto-window";
import { openScanningDesk } from "./scanning-desk";
import { cardPrefix } from "./school-fixture";

const TIMED = 20;
const BURST = 500;
const pages = ["Students", "Dashboard"];

/** Arms the page to note when "Marked present" for `name` is drawn, as `window.__shown`. */
const armResult = (kelto: KeltoWindow, name: string) =>
  kelto.run(
    `const name = arguments[0];
     window.__shown = new Promise((resolve) => {
       const check = () => {
         const dialog = document.querySelector('[data-testid="scan-dialog"]');
         if (!dialog || !dialog.textContent.includes(name)) return;
         if (![...dialog.querySelectorAll("h2")].some((title) => title.textContent.trim() === "Marked present")) return;
         observer.disconnect();
         requestAnimationFrame(() => resolve(Date.now()));
       };
       const observer = new MutationObserver(check);
       observer.observe(document.body, { subtree: true, childList: true, characterData: true });
       check();
     });`,
    name,
  );

async function main(out: string) {
  const desk = await openScanningDesk("scan-bench");
  const { school, serial } = desk;
  let direct: DirectCaller | undefined;
  try {
    const timed = school.scannableStudents(2 * TIMED);
    const [first] = timed;
    if (!first) throw new Error("no student to scan");
    const burst = school.newStudentsLike(first, BURST);
    const { kelto, token } = await desk.open();
    const recording = await kelto.settle(`
      window.__scans = [];
      await window.__KELTO__.listen("hardware://qr-scan", (event) => window.__scans.push(event.payload.raw));`);
    if (!recording.ok) throw new Error(recording.reason);

    const inWindow: number[] = [];
    for (const student of timed.slice(0, TIMED)) {
      await armResult(kelto, student.name);
      const sent = Date.now();
      serial.scan(`${cardPrefix}${student.cardKey}`);
      const shown = await kelto.settle<number>("return await window.__shown;");
      if (!shown.ok) throw new Error(shown.reason);
      inWindow.push(shown.value - sent);
    }
    // The sandbox's own reply time for the same operation.
    direct = directCaller(token);
    await direct.time("/attendance/scan", { raw: "warm-up" });
    const sandboxTimes: number[] = [];
    for (const student of timed.slice(TIMED))
      sandboxTimes.push(await direct.time("/attendance/scan", { raw: `${cardPrefix}${student.cardKey}` }));

    // The burst, while the user goes from page to page.
    await kelto.run("window.__scans.length = 0;");
    const texts = burst.map((student) => `${cardPrefix}${student.cardKey}`);
    for (const text of texts) serial.scan(text);
    const ids = burst.map((student) => student.id);
    const deadline = Date.now() + 300_000;
    for (let turn = 0; school.markedInOrder(ids).length < BURST && Date.now() < deadline; turn++) {
      const label = pages[turn % pages.length];
      await kelto.run(
        `[...document.querySelectorAll("a")].find((link) => link.textContent.trim() === arguments[0])?.click();`,
        label,
      );
      await kelto.waitFor(`document.readyState === "complete"`);
      // A few clicks a second, as quick as any hand: WebKit refuses a page's history change past
      // 100 in ten seconds, and the router then fails the page, with the scans it had queued.
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
    const marked = school.markedInOrder(ids);
    // A full load of a page would have lost the record, and the queue with it.
    const arrived = (await kelto.run<string[] | null>("return window.__scans ?? null;")) ?? [];
    const faults: string[] = [];
    if (marked.length !== BURST) faults.push(`${BURST - marked.length} cards of the burst were not marked`);
    if (marked.some((id, index) => id !== ids[index]))
      faults.push("the platform marked the burst out of order");
    if (arrived.length !== BURST || arrived.some((text, index) => text !== texts[index]))
      faults.push(`the page received ${arrived.length} scans of ${BURST}, or not in the order sent`);

    const result = {
      window_ms: median(inWindow),
      sandbox_ms: median(sandboxTimes),
      over_ms: median(inWindow) - median(sandboxTimes),
      burst: marked.length,
      faults,
    };
    await reportFigures(out, { scan_to_result: result }, faults);
  } finally {
    direct?.close();
    await desk.close();
  }
}

runFigures("scan-to-result.ts", main);
