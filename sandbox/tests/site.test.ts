import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { sandboxAuthority } from "../src/defaults";
import { startSandbox } from "../src/sandbox";
import { send, startTestSandbox, type TestSandbox } from "./harness";

// A small export beside a file that must never be served, one level above it.
const folder = mkdtempSync(join(tmpdir(), "kelto-site-"));
const site = join(folder, "site");
const files: Record<string, string> = {
  "index.html": "<p>landing</p>",
  "en/login/index.html": "<p>login</p>",
  "404.html": "<p>missing page</p>",
  "sw.js": "self.addEventListener('push', () => {});",
  "robots.txt": "User-Agent: *",
  "sitemap.xml": "<urlset/>",
  "_next/static/chunks/app/[locale]/page.js": "export {};",
  "_next/static/media/inter.woff2": "font",
  "favicon-16x16.png": "png",
};
for (const [name, text] of Object.entries(files)) {
  mkdirSync(join(site, name, ".."), { recursive: true });
  writeFileSync(join(site, name), text);
}
writeFileSync(join(folder, "secret.txt"), "not for the web");

let running: TestSandbox;
let siteOrigin: string;
beforeAll(async () => {
  running = await startTestSandbox({ siteFolder: site });
  siteOrigin = running.sandbox.origins.site ?? "";
});
afterAll(async () => {
  await running.close();
  rmSync(folder, { recursive: true, force: true });
});

/** Sends `path` to the site host exactly as written, with no URL parsing on the way. */
function rawGet(path: string): Promise<{ status: number; body: string }> {
  return new Promise((resolve, reject) => {
    const outgoing = request(
      {
        host: "127.0.0.1",
        port: running.sandbox.port,
        path,
        servername: "kelto.localhost",
        headers: { host: `kelto.localhost:${running.sandbox.port}` },
        ca: sandboxAuthority(),
        agent: false,
      },
      (incoming) => {
        const chunks: Buffer[] = [];
        incoming.on("data", (chunk: Buffer) => chunks.push(chunk));
        incoming.on("end", () =>
          resolve({ status: incoming.statusCode ?? 0, body: Buffer.concat(chunks).toString("utf8") }),
        );
      },
    );
    outgoing.on("error", reject);
    outgoing.end();
  });
}

describe("the web site host", () => {
  it("is served on the sandbox's port under the site host", () => {
    expect(siteOrigin).toBe(`https://kelto.localhost:${running.sandbox.port}`);
  });

  it.each([
    ["/", "text/html", "<p>landing</p>"],
    ["/en/login/", "text/html", "<p>login</p>"],
    ["/en/login", "text/html", "<p>login</p>"],
    ["/sw.js", "text/javascript", files["sw.js"]],
    ["/robots.txt", "text/plain", files["robots.txt"]],
    ["/sitemap.xml", "application/xml", files["sitemap.xml"]],
    ["/_next/static/chunks/app/%5Blocale%5D/page.js", "text/javascript", "export {};"],
    ["/_next/static/media/inter.woff2", "font/woff2", "font"],
    ["/favicon-16x16.png", "image/png", "png"],
  ])("answers %s as %s", async (path, type, body) => {
    const answer = await send(`${siteOrigin}${path}`);
    expect(answer.status).toBe(200);
    expect(String(answer.headers["content-type"])).toContain(type);
    expect(answer.headers["x-content-type-options"]).toBe("nosniff");
    expect(answer.text()).toBe(body);
  });

  it("answers an unknown page with the export's 404 page", async () => {
    const answer = await send(`${siteOrigin}/en/nowhere/`);
    expect(answer.status).toBe(404);
    expect(answer.text()).toBe("<p>missing page</p>");
  });

  it.each([
    "/../secret.txt",
    "/%2e%2e/secret.txt",
    "/..%2fsecret.txt",
    "/en/..%2f..%2fsecret.txt",
    "/%2e%2e%2fsecret.txt",
    "/..%5csecret.txt",
    "//secret.txt",
  ])("never leaves its folder for %s", async (path) => {
    const answer = await rawGet(path);
    // The adaptor itself refuses some of these as malformed.
    expect([400, 404]).toContain(answer.status);
    expect(answer.body).not.toContain("not for the web");
  });

  it("lets the site call the API with credentials, and no other https origin", async () => {
    const preflight = (origin: string) =>
      send(`${running.sandbox.origins.api}/auth/login`, {
        method: "OPTIONS",
        headers: {
          Origin: origin,
          "Access-Control-Request-Method": "POST",
          "Access-Control-Request-Headers": "content-type,locale",
        },
      });
    const admitted = await preflight(siteOrigin);
    expect(admitted.headers["access-control-allow-origin"]).toBe(siteOrigin);
    expect(admitted.headers["access-control-allow-credentials"]).toBe("true");
    const refused = await preflight("https://kelto.localhost.example.com");
    expect(refused.headers["access-control-allow-origin"]).toBeUndefined();
  });
});

describe("a sandbox without a site", () => {
  it("refuses to start on an export that does not exist", async () => {
    await expect(
      startSandbox({
        port: 0,
        databasePath: join(folder, "never.sqlite"),
        certificate: { cert: Buffer.alloc(0), key: Buffer.alloc(0) },
        hosts: {
          api: "api.kelto.localhost",
          storage: "storage.kelto.localhost",
          probe: "probe.kelto.localhost",
          convex: "convex.kelto.localhost",
        },
        release: { latestVersion: "1.0.0", minimumVersion: "1.0.0" } as never,
        site: { host: "kelto.localhost", folder: join(folder, "missing") },
        interfaceOrigin: "kelto://localhost",
      }),
    ).rejects.toThrow(/does not exist/);
  });

  it("does not answer for the site host", async () => {
    const plain = await startTestSandbox();
    try {
      const answer = await send(`https://kelto.localhost:${plain.sandbox.port}/`);
      expect(answer.status).toBe(421);
    } finally {
      await plain.close();
    }
  });
});
