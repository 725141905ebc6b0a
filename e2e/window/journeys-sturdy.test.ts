// The front desk when things break: the platform dies in the middle of a scan, a payment, a
// registration or an upload and comes back; the page's web process dies; a remote page, a child
// frame or a printout tries to call the program. Each time the user is told the truth, nothing is
// recorded twice, and the work goes on without restarting the program.
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import {
  connectUsbScanner,
  deviceOptions,
  openPanel,
  startUsbScanner,
  type UsbScanner,
  usbState,
} from "./attendance-devices";
import { controls, pressEscape, typeAsScanner } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { signIn, visit } from "./pages";
import { apiOrigin, startWindowSandbox, type WindowSandbox } from "./sandbox-process";
import { cardPrefix, openSchoolFixture, type SchoolFixture } from "./school-fixture";

let sandbox: WindowSandbox;
let school: SchoolFixture;
let kelto: KeltoWindow;
let scripts: string;

/**
 * Runs in a remote page's frame, as any script of that page could: tries the message handler with
 * the link its address names after "#", and tells the top frame what came back.
 */
const remoteProber = `(() => {
  if (window.top === window || location.protocol !== "https:" || location.hash.length < 2) return;
  const url = decodeURIComponent(location.hash.slice(1));
  const handler = window.webkit?.messageHandlers?.kelto;
  const post = (message) => (handler ? handler.postMessage(message) : Promise.resolve("no handler"));
  Promise.all([
    post(JSON.stringify({ cmd: "open_external", args: { url } })),
    post(JSON.stringify({ secret: "f".repeat(64), cmd: "open_external", args: { url } })),
  ]).then((replies) => {
    const reached = { origin: location.origin, bridge: typeof window.__KELTO__, replies };
    window.parent.postMessage(JSON.stringify(reached), "*");
  });
})();`;

beforeAll(async () => {
  sandbox = await startWindowSandbox();
  school = openSchoolFixture(sandbox.database);
  scripts = await mkdtemp(path.join(tmpdir(), "kelto-sturdy-scripts-"));
  await writeFile(path.join(scripts, "remote-prober.js"), remoteProber);
  kelto = await launchKelto({ arguments: [`--observer-script=${path.join(scripts, "remote-prober.js")}`] });
  await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  school?.close();
  await sandbox?.close();
  if (scripts) await rm(scripts, { recursive: true, force: true });
});

const page = () => controls(kelto);

const shows = (text: string) => `document.body.innerText.includes(${JSON.stringify(text)})`;

/**
 * Restarts the platform so that it holds the request `hold` names, runs `act`, which sends it,
 * and kills the platform once the request is held.
 */
async function killDuring(hold: string, act: () => Promise<void>): Promise<void> {
  await sandbox.stop();
  await sandbox.start(hold);
  await act();
  await sandbox.holding();
  await sandbox.kill();
}

/** The platform back on the same data, and the window past any offline dialog it showed meanwhile. */
async function platformBack(): Promise<void> {
  await sandbox.start();
  await page().waitGone("alertdialog", "No internet connection", 60_000);
}

describe("the platform dies in the middle of a request", () => {
  test("a scan: the desk is told it was not sent, and the card again finds the presence stored once", async () => {
    const [student] = school.scannableStudents(1);
    if (!student) throw new Error("no student to scan");
    await page().waitShown("button", "Scanner");
    const card = `${cardPrefix}${student.cardKey}`;
    // The platform stores the presence and dies before it answers.
    await killDuring("after /attendance/scan", () => typeAsScanner(kelto, card));
    await page().waitShown("heading", "The scan could not be sent. Please try again.", 30_000);
    await kelto.screenshot("sturdy-scan-cut-off");
    expect(school.presentToday(student.id)).toBe(1);

    await platformBack();
    await pressEscape(kelto);
    await typeAsScanner(kelto, card);
    await page().waitShown("heading", "Already marked present", 30_000);
    expect(school.presentToday(student.id)).toBe(1);
    await pressEscape(kelto);
  }, 180_000);

  test("a payment: the cashier is told it was not sent, and sending it again records it once", async () => {
    const student = school.indebtedStudent();
    await visit(
      kelto,
      `/en/u/payments/create-student-payment/?student=${student.id}&classroom=${student.unitId}`,
    );
    await kelto.waitFor(shows(student.name.split(" ")[0] ?? ""), 20_000);
    const paid = Math.min(student.owed, 500);
    await page().fill(/^Paid Amount/, String(paid));
    const before = school.receiptsPaidBy(student.id);
    // The platform records the payment and dies before the receipt reaches the page.
    await killDuring("after /payment/create-payment", () => page().click("button", "Submit Payment"));
    await kelto.waitFor(shows("The payment could not be sent."), 30_000);
    await kelto.screenshot("sturdy-payment-cut-off");
    expect(await page().isShown("heading", "Receipt Details")).toBe(false);
    expect(school.receiptsPaidBy(student.id)).toBe(before + 1);

    await platformBack();
    await page().click("button", "Submit Payment");
    await page().waitShown("heading", "Receipt Details", 30_000);
    await kelto.screenshot("sturdy-payment-sent-again");
    // The same payment sent again is the one already stored: its receipt, not a second one.
    expect(school.receiptsPaidBy(student.id)).toBe(before + 1);
    await pressEscape(kelto);
  }, 180_000);

  test("a registration: the desk is told it was not sent, and sending it again creates the student once", async () => {
    const registered = { name: "Rayane", last: "Benali" };
    await visit(kelto, "/en/u/students/create/");
    await page().fill("First Name", registered.name);
    await page().fill("Last Name", registered.last);
    await page().fill("Phone Number", "0551 98 76 54");
    await page().click("combobox", "Gender");
    await page().click("option", "Male");
    await page().click("button", "Generate password");
    // The platform creates the student and dies before the answer reaches the page.
    await killDuring("after /auth/classroom-registration", () =>
      page().click("button", "Register & Create New"),
    );
    await kelto.waitFor(shows("The registration could not be sent."), 30_000);
    await kelto.screenshot("sturdy-registration-cut-off");
    expect(school.peopleNamed(registered.name, registered.last)).toBe(1);

    await platformBack();
    await page().click("button", "Register & Create New");
    await kelto.waitFor(shows("Student Created"), 30_000);
    expect(school.peopleNamed(registered.name, registered.last)).toBe(1);
  }, 180_000);

  test("an upload: the document is not kept and says so, and saving it again keeps it once", async () => {
    const student = school.indebtedStudent();
    await visit(kelto, `/en/u/students/student/?_id=${student.id}&tab=documents`);
    await page().waitShown("heading", "Documents", 20_000);
    await page().click("button", "Add Document");
    await page().waitShown("dialog", /Add Document/);
    await page().fill("Title", "Certificat de scolarité");
    await kelto.run(
      `const input = document.querySelector('[role="dialog"] input[type="file"]');
       const transfer = new DataTransfer();
       transfer.items.add(new File(["certificat"], "certificat.pdf", { type: "application/pdf" }));
       input.files = transfer.files;
       input.dispatchEvent(new Event("change", { bubbles: true }));`,
    );
    await page().waitShown("button", "Remove certificat.pdf");
    const save = `document.querySelector('[role="dialog"] button[type="submit"]').click();`;
    // The platform dies while the file's bytes are on their way to storage.
    await killDuring("before /upload/", () => kelto.run(save));
    await kelto.waitFor(
      `[...document.querySelectorAll("[data-sonner-toast]")].some((toast) => toast.textContent.includes("Attachment upload failed"))`,
      30_000,
    );
    await kelto.screenshot("sturdy-upload-cut-off");
    expect(await page().isShown("dialog", /Add Document/)).toBe(true);
    expect(school.documentsOf(student.id)).toEqual([]);

    await platformBack();
    await kelto.run(save);
    await page().waitGone("dialog", /Add Document/, 30_000);
    await page().waitShown("link", "Download certificat.pdf", 20_000);
    expect(school.documentsOf(student.id)).toEqual(["Certificat de scolarité"]);
  }, 180_000);
});

describe("the page's web process dies", () => {
  // The driver loses its session with the web process, so the page tells what it shows itself:
  // once the list of students is on screen, it hands a link saying so to the stand-in browser.
  const reporter = `(() => {
    if (window.top !== window || !location.pathname.startsWith("/en/u/students")) return;
    const report = () => {
      const hydrated = Object.keys(document.body ?? {}).some((key) => key.startsWith("__reactProps"));
      // While loading, or when it fails, the table holds one row spanning every column.
      const rows = [...document.querySelectorAll("tbody tr")].filter((row) => !row.querySelector("td[colspan]")).length;
      if (!hydrated || rows === 0 || !window.__KELTO__) return void setTimeout(report, 200);
      const state = new URLSearchParams({
        path: location.pathname,
        token: localStorage.getItem("kelto.token") ?? "",
        rows: String(rows),
      });
      window.__KELTO__.invoke("open_external", { url: "https://report.kelto.localhost/?" + state });
    };
    addEventListener("load", report);
  })();`;
  const reports = async (window: KeltoWindow) =>
    (await window.openedInBrowser())
      .filter((url) => url.startsWith("https://report.kelto.localhost/"))
      .map((url) => Object.fromEntries(new URL(url).searchParams));

  test("the page comes back where it was, still signed in and showing the school's data", async () => {
    const script = path.join(scripts, "reporter.js");
    await writeFile(script, reporter);
    const crashing = await launchKelto({ arguments: [`--observer-script=${script}`] });
    try {
      const token = await signIn(crashing);
      await visit(crashing, "/en/u/students/");
      const deadline = () => Date.now() + 30_000;
      for (const until = deadline(); (await reports(crashing)).length === 0 && Date.now() < until; )
        await new Promise((resolve) => setTimeout(resolve, 200));
      const [before] = await reports(crashing);
      expect(before).toMatchObject({ path: "/en/u/students/", token });

      for (const pid of await crashing.webProcesses()) process.kill(pid, "SIGKILL");
      for (const until = deadline(); (await reports(crashing)).length < 2 && Date.now() < until; )
        await new Promise((resolve) => setTimeout(resolve, 200));
      // The same page, signed in with the same token, showing the same students.
      expect((await reports(crashing))[1]).toEqual(before);
    } finally {
      await crashing.close();
    }
  }, 120_000);
});

describe("nothing but the application's top frame may call a command", () => {
  // A command whose effect shows outside the page: the link is handed to the default browser.
  const opened = (tag: string) => `https://news.kelto.localhost/${tag}`;
  const refusal = JSON.stringify({
    error: "IPC message refused: only the application's top frame may call commands",
  });

  /**
   * What the window `target` names can reach of the program: its bridge and its message handler
   * (the policy lets no string run as script, so its objects are used from here). The last
   * argument is the link to hand to the browser.
   */
  const reach = (target: string) => `
    const target = ${target};
    const url = args[args.length - 1];
    const handler = target.webkit.messageHandlers.kelto;
    const post = (message) => handler.postMessage(message);
    const bridge = typeof target.__KELTO__;
    const replies = await Promise.all([
      post(JSON.stringify({ cmd: "open_external", args: { url } })),
      post(JSON.stringify({ secret: "f".repeat(64), cmd: "open_external", args: { url } })),
    ]);`;
  const refused = { bridge: "undefined", replies: [refusal, refusal] };

  test("a remote page in a child frame has no bridge and its messages are refused", async () => {
    await visit(kelto, "/en/u/dashboard/");
    // The prober (launched with the window) tries from inside the remote page and tells the top frame.
    const reached = await kelto.settle(
      `const heard = new Promise((resolve) =>
         addEventListener("message", (event) => {
           if (event.origin === args[0]) resolve(JSON.parse(event.data));
         }));
       const frame = document.createElement("iframe");
       frame.src = args[0] + "/remote-page#" + encodeURIComponent(args[1]);
       document.body.append(frame);
       const answer = await heard;
       frame.remove();
       return answer;`,
      apiOrigin,
      opened("remote"),
    );
    expect(reached).toEqual({ ok: true, value: { origin: apiOrigin, ...refused } });
  });

  test("a child frame of the application's own pages is refused too", async () => {
    await kelto.run(
      `const frame = document.createElement("iframe");
       frame.id = "own";
       frame.src = "/en/u/dashboard/";
       document.body.append(frame);`,
    );
    await kelto.waitFor(`document.getElementById("own").contentDocument?.readyState === "complete"`);
    const reached = await kelto.settle(
      `${reach(`document.getElementById("own").contentWindow`)} return { bridge, replies };`,
      opened("own-frame"),
    );
    expect(reached).toEqual({ ok: true, value: refused });
    await kelto.run(`document.getElementById("own").remove();`);
  });

  test("a printout, in a pop-up or a hidden frame, runs no script of its own and cannot call", async () => {
    // What a printed name would carry if the printout let it through.
    const hostile = `<script>window.__ran = "script"</script><img src="x" onerror="window.__ran = 'handler'">`;
    await kelto.run(`
      const button = document.createElement("button");
      button.id = "print-window";
      button.textContent = "Print";
      button.addEventListener("click", () => { window.__printout = window.open("", "_blank"); });
      document.body.append(button);`);
    const printButton = (await kelto.client.findElement(
      "css selector",
      "#print-window",
    )) as unknown as Record<string, string>;
    await kelto.client.elementClick(Object.values(printButton)[0] ?? "");
    await kelto.waitFor("window.__printout !== undefined");
    // Both are blank pages of the application's origin, written by it, as the print helper does.
    const targets = {
      "pop-up": "window.__printout",
      "hidden frame": `(() => {
        const frame = document.createElement("iframe");
        frame.style.display = "none";
        document.body.append(frame);
        return frame.contentWindow;
      })()`,
    };
    for (const [name, target] of Object.entries(targets)) {
      const result = await kelto.settle(
        `const written = ${target};
         written.document.open();
         written.document.write("<!doctype html><p>Reçu</p>" + args[0]);
         written.document.close();
         await new Promise((resolve) => setTimeout(resolve, 500));
         const ran = written.__ran ?? null;
         ${reach("written")}
         return { ran, bridge, replies };`,
        hostile,
        opened(name.replace(" ", "-")),
      );
      expect(result, name).toEqual({ ok: true, value: { ran: null, ...refused } });
    }
    await kelto.run("window.__printout.close();");
    const handed = await kelto.openedInBrowser();
    expect(handed.filter((url) => url.startsWith("https://news.kelto.localhost/"))).toEqual([]);
  });
});

describe("a device pulled out while in use", () => {
  let hid: UsbScanner;

  beforeAll(async () => {
    hid = await startUsbScanner("hid");
    // This window has the scanner plugged in; the first one goes.
    await kelto.close();
    kelto = await launchKelto(deviceOptions({ scanner: hid }));
    await signIn(kelto);
  });

  afterAll(async () => {
    await hid?.stop();
  });

  /** The panel's section under the heading `title` says `text`. */
  const sectionSays = (title: string, text: string) =>
    kelto.waitFor(
      `[...document.querySelectorAll("section")].some((section) =>
         section.querySelector("h3")?.textContent.trim() === ${JSON.stringify(title)} &&
         section.innerText.includes(${JSON.stringify(text)}))`,
    );

  test("the keyboard-mode scanner: the panel says it is unplugged and a scan sent to it is lost, not recorded", async () => {
    const [student] = school.scannableStudents(1);
    if (!student) throw new Error("no student to scan");
    await connectUsbScanner(kelto, hid);
    hid.unplug();
    expect(await usbState(kelto, "disconnected")).toBe("disconnected");
    await openPanel(kelto);
    await sectionSays("USB scanner", "Unplugged — waiting for it");
    await kelto.screenshot("sturdy-hid-unplugged");
    hid.scan(`${cardPrefix}${student.cardKey}`);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    expect(await page().isShown("heading", "Marked present")).toBe(false);
    expect(school.presentToday(student.id)).toBe(0);
  });
});
