import { execFileSync } from "node:child_process";
import { chmodSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { parseVersion, versionCheckFor } from "../src/release";
import { send, startTestSandbox, type TestSandbox } from "./harness";

let test: TestSandbox;
beforeAll(async () => {
  test = await startTestSandbox({
    release: { latestVersion: "2.3.0", minimumVersion: "2.2.9", installerSize: 300_000 },
  });
});
afterAll(() => test.close());

describe("probes", () => {
  it("answers generate_204 with an empty 204 to GET and HEAD", async () => {
    for (const method of ["GET", "HEAD"]) {
      const answer = await send(`${test.sandbox.origins.probe}/generate_204`, { method });
      expect(answer.status).toBe(204);
      expect(answer.bytes.length).toBe(0);
    }
  });

  it("answers the trace with plain text naming the host", async () => {
    const answer = await send(`${test.sandbox.origins.probe}/cdn-cgi/trace`, {
      headers: { "User-Agent": "kelto-test" },
    });
    expect(answer.status).toBe(200);
    expect(answer.headers["content-type"]).toMatch(/^text\/plain/);
    expect(answer.text()).toMatch(
      /^h=probe\.kelto\.localhost\nip=127\.0\.0\.1\nts=\d+\.\d{3}\n.*uag=kelto-test\n/s,
    );
  });

  it("serves only its own hosts", async () => {
    const port = test.sandbox.port;
    expect((await send(`https://kelto.localhost:${port}/generate_204`)).status).toBe(421);
    expect((await send(`https://api.kelto.localhost:${port}/generate_204`)).status).toBe(404);
  });
});

describe("version check", () => {
  it.each([
    ["2.2.8", 2_002_008],
    ["2.3", 2_003_000],
    ["10.x.7", 10_000_007],
    ["", 0],
  ])("reads version %s as %i", (text, value) => {
    expect(parseVersion(text)).toBe(value);
  });

  async function register(platform: "desktop" | "web", appVersion: number) {
    const token = await test.signIn(0);
    const { reply } = await test.call(
      "/common/register-device-token",
      {
        deviceToken: { error: platform === "desktop" ? "desktop-no-push" : "web-no-permission" },
        platform,
        lang: "fr",
        device: { deviceId: "0b6c3f0e-8d1e-4c39-9a6f-2f4f1e5b7d21", os: "Linux x86_64", browser: "Kelto" },
        appVersion,
      },
      { token },
    );
    expect(reply.status).toBe("success");
    return reply.payload?.versionCheck;
  }

  it("offers an older desktop the newer version, required below the minimum", async () => {
    expect(await register("desktop", 2_002_008)).toEqual({
      latestVersion: 2_003_000,
      updateRequired: true,
      downloadUrl: `${test.sandbox.origins.storage}/releases/Kelto_2.3.0_x64-setup`,
    });
    expect(await register("desktop", 2_002_009)).toMatchObject({
      latestVersion: 2_003_000,
      updateRequired: false,
    });
    expect(await register("desktop", 2_003_000)).toBeUndefined();
    expect(await register("web", 2_002_008)).toBeUndefined();
  });

  it("demands the update when the latest version is also the minimum", () => {
    const release = { latestVersion: "2.3.0", minimumVersion: "2.3.0", installerSize: 1 };
    expect(versionCheckFor(2_002_008, release, "https://storage.test")).toMatchObject({
      latestVersion: 2_003_000,
      updateRequired: true,
    });
    expect(versionCheckFor(2_003_000, release, "https://storage.test")).toBeUndefined();
  });

  it("serves the announced installer, which runs and records its arguments", async () => {
    const downloadUrl = (await register("desktop", 2_002_008))?.downloadUrl ?? "";
    expect(new URL(downloadUrl).hostname).toBe("storage.kelto.localhost");
    const answer = await send(downloadUrl);
    expect(answer.status).toBe(200);
    expect(answer.headers["content-length"]).toBe("300000");

    const folder = mkdtempSync(join(tmpdir(), "kelto-installer-"));
    try {
      const installer = join(folder, "Kelto_2.3.0_x64-setup");
      writeFileSync(installer, answer.bytes);
      chmodSync(installer, 0o755);
      execFileSync(installer, ["/UPDATE"]);
      expect(readFileSync(join(folder, "installer.log"), "utf8")).toMatch(/^\S+ \/UPDATE\n$/);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
