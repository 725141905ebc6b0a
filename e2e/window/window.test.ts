import { readFile } from "node:fs/promises";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { pageHydrated, signIn, waitForPath } from "./pages";
import { startWindowSandbox, type WindowSandbox } from "./sandbox-process";

let sandbox: WindowSandbox;
let kelto: KeltoWindow;

// The start page is the dashboard, which only a signed-in school sees.
beforeAll(async () => {
  sandbox = await startWindowSandbox();
  kelto = await launchKelto({ openDelaySeconds: 3 });
  await signIn(kelto);
});

afterAll(async () => {
  await kelto?.close();
  await sandbox?.close();
});

describe("the start page", () => {
  test("hydrates under the content policy and shows the school's figures and notices", async () => {
    await kelto.waitFor(`document.documentElement.dataset.hydrated === "true"`);
    expect(await kelto.run("return location.href;")).toBe("kelto://localhost/en/u/dashboard/");
    // The tiles and the notices come from the sandbox.
    await kelto.waitFor(`document.body.innerText.includes("Total Students")`);
    await kelto.waitFor(`document.body.innerText.includes("Attendance by card or finger")`);
    expect(await kelto.run("return window.__policyViolations;")).toEqual([]);
    await kelto.screenshot("dashboard");
  });

  test("opens centred at its configured size with the product's title", async () => {
    const main = await kelto.settle(`
      const current = window.__KELTO__.currentWindow();
      return { title: await current.title(), size: await current.innerSize(), at: await current.outerPosition() };`);
    // The virtual screen is 1600 × 1000 and has no window manager to add a frame.
    expect(main).toEqual({
      ok: true,
      value: { title: "Kelto", size: { width: 1440, height: 900 }, at: { x: 80, y: 50 } },
    });
  });

  test("cannot be made smaller than its minimum size", async () => {
    await kelto.client.setWindowRect(null, null, 800, 600);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const size = await kelto.settle<{ width: number; height: number }>(
      "return window.__KELTO__.currentWindow().innerSize();",
    );
    expect(size.ok).toBe(true);
    if (!size.ok) return;
    expect(size.value.width).toBeGreaterThanOrEqual(1024);
    expect(size.value.height).toBeGreaterThanOrEqual(700);
    await kelto.client.setWindowRect(null, null, 1440, 900);
  });
});

describe("commands", () => {
  test("a program command answers and an event reaches a listener", async () => {
    expect(await kelto.invoke("hardware_capabilities")).toEqual({
      ok: true,
      value: { qrScanner: true, fingerprint: true, cardReader: false, labelPrinter: false },
    });
    const received = await kelto.settle(`
      const payload = await new Promise((resolve) => {
        window.__KELTO__.listen("test://ping", (event) => resolve(event.payload)).then(() =>
          window.__KELTO__.invoke("event|emit", { event: "test://ping", payload: { n: 1 } }));
      });
      return payload;`);
    expect(received).toEqual({ ok: true, value: { n: 1 } });
  });

  test("a stopped listener hears nothing more", async () => {
    const heard = await kelto.settle(`
      let count = 0;
      const stop = await window.__KELTO__.listen("test://count", () => count++);
      await window.__KELTO__.invoke("event|emit", { event: "test://count" });
      await new Promise((resolve) => setTimeout(resolve, 200));
      stop();
      await window.__KELTO__.invoke("event|emit", { event: "test://count" });
      await new Promise((resolve) => setTimeout(resolve, 200));
      return count;`);
    expect(heard).toEqual({ ok: true, value: 1 });
  });

  test.each([
    ["no_such_command", "command no_such_command not found"],
    ["Net_probe", "command Net_probe not found"],
    ["window|set_title", "command window|set_title not found"],
    ["menu|new", "command menu|new not found"],
  ])("%s is refused by name", async (command, reason) => {
    expect(await kelto.invoke(command)).toEqual({ ok: false, reason });
  });

  test("a command with an argument of the wrong type is refused with the extraction error", async () => {
    expect(await kelto.invoke("open_external", { url: 42 })).toEqual({
      ok: false,
      reason: "invalid args `url` for command `open_external`: expected a string",
    });
  });

  test("a sync command that waits holds up only later sync commands", async () => {
    const timings = await kelto.settle<{ builtin: number; sync: number; wait: number }>(`
      const started = performance.now();
      const waiting = window.__KELTO__.invoke("open_external", { url: "https://kelto.localhost/help" });
      await window.__KELTO__.invoke("app|version");
      // The sandbox has no such operation: the fetch answers 404, at once.
      await window.__KELTO__.fetch("https://api.kelto.localhost:8443/ping").catch(() => {});
      const builtin = performance.now() - started;
      await window.__KELTO__.invoke("hardware_capabilities");
      const sync = performance.now() - started;
      await waiting;
      return { builtin, sync, wait: performance.now() - started };`);
    expect(timings.ok).toBe(true);
    if (!timings.ok) return;
    expect(timings.value.builtin).toBeLessThan(1000);
    expect(timings.value.sync).toBeGreaterThan(2500);
    expect(await kelto.openedInBrowser()).toContain("https://kelto.localhost/help");
  });
});

describe("the shell's own commands", () => {
  test("every read-only window query answers, and so does the request for attention", async () => {
    // Every window command of the grant, less the two that change something and the one that
    // takes a point.
    const config = JSON.parse(
      await readFile(new URL("../../desktop/app.config.json", import.meta.url), "utf8"),
    );
    const changing = ["request_user_attention", "internal_toggle_maximize", "monitor_from_point"];
    const queries = (config.grant.commands.window as string[]).filter((name) => !changing.includes(name));
    expect(queries.length).toBe(26);
    for (const query of queries) {
      const answer = await kelto.invoke(`window|${query}`, { label: "main" });
      expect(answer.ok, `${query}: ${answer.ok ? "" : answer.reason}`).toBe(true);
    }
    expect(await kelto.invoke("window|is_resizable", { label: "main" })).toEqual({ ok: true, value: true });
    expect(await kelto.invoke("window|get_all_windows", { label: "main" })).toEqual({
      ok: true,
      value: ["main"],
    });
    expect(await kelto.invoke("window|monitor_from_point", { label: "main", x: 10, y: 10 })).toMatchObject({
      ok: true,
      value: { position: { x: 0, y: 0 } },
    });
    expect(await kelto.invoke("window|title", { label: "other" })).toEqual({
      ok: false,
      reason: "window not found: other",
    });
    expect(await kelto.settle("return window.__KELTO__.currentWindow().requestUserAttention();")).toEqual({
      ok: true,
      value: null,
    });
  });

  test("the application tells who it is", async () => {
    const identity = await kelto.settle(`
      const names = ["name", "version", "identifier", "bundle_type", "supports_multiple_windows"];
      const answers = await Promise.all(names.map((name) => window.__KELTO__.invoke("app|" + name)));
      return Object.fromEntries(names.map((name, index) => [name, answers[index]]));`);
    expect(identity).toEqual({
      ok: true,
      value: {
        name: "Kelto",
        version: "2.2.8",
        identifier: "education.kelto.desktop",
        bundle_type: null,
        supports_multiple_windows: true,
      },
    });
  });

  test("the page's permission requests are denied", async () => {
    expect(await kelto.settle("return Notification.requestPermission();")).toEqual({
      ok: true,
      value: "denied",
    });
    const position = await kelto.settle(`
      return new Promise((resolve) => navigator.geolocation.getCurrentPosition(
        () => resolve("granted"), (error) => resolve(error.code === error.PERMISSION_DENIED ? "denied" : error.message)));`);
    expect(position).toEqual({ ok: true, value: "denied" });
  });
});

describe("only the top frame of the private origin may call", () => {
  test("a child frame has no script interface and its direct messages are refused", async () => {
    await kelto.run(`
      const frame = document.createElement("iframe");
      frame.id = "child";
      frame.src = "/en/u/dashboard/";
      document.body.append(frame);`);
    await kelto.waitFor(`document.getElementById("child").contentDocument?.readyState === "complete"`);
    const frame = await kelto.client.findElement("css selector", "#child");
    await kelto.client.switchToFrame(frame);
    try {
      expect(await kelto.run("return typeof window.__KELTO__;")).toBe("undefined");
      const replies = await kelto.settle<string[]>(`
        const post = (message) => window.webkit.messageHandlers.kelto.postMessage(message);
        return Promise.all([
          post(JSON.stringify({ cmd: "hardware_capabilities", args: {} })),
          post(JSON.stringify({ secret: "0".repeat(64), cmd: "hardware_capabilities", args: {} })),
        ]);`);
      const refusal = JSON.stringify({
        error: "IPC message refused: only the application's top frame may call commands",
      });
      expect(replies).toEqual({ ok: true, value: [refusal, refusal] });
    } finally {
      await kelto.client.switchToParentFrame();
    }
  });

  test("malformed messages get a clear error and the program keeps running", async () => {
    const replies = await kelto.settle<string[]>(`
      const post = (message) => window.webkit.messageHandlers.kelto.postMessage(message);
      return Promise.all([post("{not json"), post(42), post(JSON.stringify([1, 2]))]);`);
    expect(replies).toEqual({
      ok: true,
      value: [
        JSON.stringify({ error: "malformed IPC message: not JSON" }),
        JSON.stringify({ error: "malformed IPC message: expected an object" }),
        JSON.stringify({ error: "malformed IPC message: expected an object" }),
      ],
    });
    expect(await kelto.invoke("app|name")).toEqual({ ok: true, value: "Kelto" });
  });
});

describe("navigation", () => {
  const click = async (selector: string) => {
    const element = (await kelto.client.findElement("css selector", selector)) as unknown as Record<
      string,
      string
    >;
    await kelto.client.elementClick(Object.values(element)[0]);
  };
  const settleDown = () => new Promise((resolve) => setTimeout(resolve, 1000));

  test("remote pages and mail links go to the default browser; the window stays on the application", async () => {
    await kelto.run(`document.body.insertAdjacentHTML("beforeend", \`
      <a id="same" href="https://news.kelto.localhost/article">same window</a>
      <a id="blank" href="https://docs.kelto.localhost/guide" target="_blank">new window</a>
      <a id="mail" href="mailto:office@school.kelto.localhost">mail</a>
      <a id="file" href="file:///etc/hostname">file</a>\`);`);
    for (const link of ["#same", "#blank", "#mail", "#file"]) await click(link);
    await kelto.run(`location.href = "https://ads.kelto.localhost/landing";`);
    const expected = [
      "https://news.kelto.localhost/article",
      "https://docs.kelto.localhost/guide",
      "mailto:office@school.kelto.localhost",
      "https://ads.kelto.localhost/landing",
    ];
    // An https link reaches the browser once its request has failed, later on a busy machine.
    const deadline = Date.now() + 10_000;
    let opened = await kelto.openedInBrowser();
    while (!expected.every((url) => opened.includes(url)) && Date.now() < deadline) {
      await settleDown();
      opened = await kelto.openedInBrowser();
    }
    // Only then the next navigation, which would otherwise cancel that one before it is decided.
    await kelto.run(
      `location.href = URL.createObjectURL(new Blob(["<p>not the app</p>"], { type: "text/html" }));`,
    );
    await settleDown();
    opened = await kelto.openedInBrowser();
    expect(await kelto.run("return location.href;")).toBe("kelto://localhost/en/u/dashboard/");
    expect(opened).toEqual(expect.arrayContaining(expected));
    expect(opened.filter((url) => url.startsWith("file:"))).toEqual([]);
  });

  test("a mail address that the page opens goes to the default browser too", async () => {
    // The page follows a link made for the address, as it does with one that came from the server.
    await kelto.run(`document.body.insertAdjacentHTML("beforeend", '<button id="open-mail" type="button">mail</button>');
      document.getElementById("open-mail").addEventListener("click", () => {
        const link = document.createElement("a");
        link.href = "mailto:parents@school.kelto.localhost";
        link.click();
      });`);
    await click("#open-mail");
    const deadline = Date.now() + 10_000;
    while (!(await kelto.openedInBrowser()).includes("mailto:parents@school.kelto.localhost")) {
      if (Date.now() > deadline) break;
      await settleDown();
    }
    expect(await kelto.openedInBrowser()).toContain("mailto:parents@school.kelto.localhost");
    expect(await kelto.run("return location.href;")).toBe("kelto://localhost/en/u/dashboard/");
  });

  test("a download is saved under a plain name in the Downloads folder", async () => {
    await kelto.run(`
      const link = document.createElement("a");
      link.id = "save";
      link.textContent = "Save";
      link.download = "../../.hidden receipt 42.txt";
      link.href = URL.createObjectURL(new Blob(["Receipt 42"], { type: "application/octet-stream" }));
      document.body.append(link);`);
    await click("#save");
    const deadline = Date.now() + 10_000;
    while ((await kelto.downloads()).length === 0 && Date.now() < deadline) await settleDown();
    expect(await kelto.downloads()).toEqual(["hidden receipt 42.txt"]);
  });

  test("a blank pop-up opens for printing and takes a written document", async () => {
    await kelto.run(`
      const button = document.createElement("button");
      button.id = "print";
      button.textContent = "Print";
      button.addEventListener("click", () => {
        const printout = window.open("", "_blank");
        if (!printout) return void (window.__printout = "refused");
        printout.document.write("<p id='receipt'>Receipt 42</p>");
        printout.document.close();
        window.__printout = printout.document.getElementById("receipt").textContent;
        printout.close();
      });
      document.body.append(button);`);
    await click("#print");
    await kelto.waitFor("window.__printout !== undefined");
    expect(await kelto.run("return window.__printout;")).toBe("Receipt 42");
  });

  test("a sidebar link clicked as soon as the page has loaded opens its page in place", async () => {
    // The router reads the type of its data files and loads the whole page for any other.
    const type = await kelto.settle<string | null>(
      `return (await fetch("/en/u/students/index.txt")).headers.get("content-type");`,
    );
    expect(type).toEqual({ ok: true, value: "text/plain" });
    await kelto.run("location.reload();");
    await kelto.waitFor(`document.readyState === "complete" && ${pageHydrated}`);
    await kelto.waitFor(
      `[...document.querySelectorAll("a")].some((link) => link.textContent.trim() === "Students")`,
    );
    await kelto.run(`window.__sameDocument = true;
      [...document.querySelectorAll("a")].find((link) => link.textContent.trim() === "Students").click();`);
    await waitForPath(kelto, "/en/u/students/");
    expect(await kelto.run("return window.__sameDocument === true;")).toBe(true);
    await kelto.run(
      `[...document.querySelectorAll("a")].find((link) => link.textContent.trim() === "Dashboard").click();`,
    );
    await waitForPath(kelto, "/en/u/dashboard/");
  });
});
