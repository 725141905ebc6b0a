// `make dev`: the window shows the interface's development server in place of its embedded pages,
// and those pages still reach the program through the script interface.
import { type ChildProcess, spawn } from "node:child_process";
import { once } from "node:events";
import { createServer } from "node:net";
import path from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import { controls } from "./controls";
import { type KeltoWindow, launchKelto } from "./kelto-window";
import { waitForPath } from "./pages";

const repo = path.resolve(import.meta.dirname, "../..");

let server: ChildProcess | undefined;
let kelto: KeltoWindow | undefined;
let origin: string;

async function freePort(): Promise<number> {
  const probe = createServer().listen(0, "127.0.0.1");
  await once(probe, "listening");
  const address = probe.address();
  probe.close();
  if (typeof address !== "object" || address === null) throw new Error("no free port");
  return address.port;
}

/** Starts `next dev` and asks it for `routes` once, so that they are compiled before the window loads them. */
async function startDevServer(routes: string[]): Promise<void> {
  const port = await freePort();
  origin = `http://localhost:${port}`;
  const child = spawn(path.join(repo, "node_modules/.bin/next"), ["dev", "--port", String(port)], {
    cwd: path.join(repo, "web"),
    env: { ...process.env, KELTO_DEPLOYMENT: "deployments/sandbox.json", NEXT_TELEMETRY_DISABLED: "1" },
    stdio: ["ignore", "pipe", "pipe"],
  });
  server = child;
  let output = "";
  await new Promise<void>((resolve, reject) => {
    const take = (chunk: Buffer) => {
      output += chunk.toString("utf8");
      if (output.includes("Ready")) resolve();
    };
    child.stdout?.on("data", take);
    child.stderr?.on("data", take);
    child.once("exit", (code) => reject(new Error(`next dev ended (${code}):\n${output.slice(-2000)}`)));
  });
  for (const route of routes) {
    const answer = await fetch(`${origin}${route}`);
    expect(answer.status, `${route} from next dev`).toBe(200);
  }
}

beforeAll(async () => {
  await startDevServer(["/en/u/dashboard/", "/en/login/"]);
  kelto = await launchKelto({ arguments: [`--dev-server=${origin}/`], origin });
}, 180_000);

afterAll(async () => {
  await kelto?.close();
  if (server && server.exitCode === null) {
    const ended = once(server, "exit");
    server.kill("SIGTERM");
    await ended;
  }
});

test("the development server's pages get the script interface", { timeout: 120_000 }, async () => {
  if (!kelto) throw new Error("the window did not open");
  // A signed-out window goes from the start page to the login page, which the server serves.
  await waitForPath(kelto, "/en/login/", 60_000);
  await controls(kelto).waitShown("button", "Login", 60_000);
  expect(await kelto.run("return location.origin;")).toBe(origin);
  expect(await kelto.invoke("app|name")).toEqual({ ok: true, value: "Kelto" });
  // No sandbox answers here, so the connectivity gate, fed by the program, covers the page.
  await kelto.screenshot("dev-server");
});
