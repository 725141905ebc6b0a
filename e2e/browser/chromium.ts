// Debian's Chromium, driven by playwright-core, for the web site. It trusts the sandbox's own
// server key and nothing more, resolves only the sandbox's hosts (to loopback) and calls no
// Google service of its own.
import { execFileSync } from "node:child_process";
import { createHash, X509Certificate } from "node:crypto";
import { readFileSync } from "node:fs";
import path from "node:path";
import { type Browser, chromium } from "playwright-core";

const repo = path.resolve(import.meta.dirname, "../..");

/** The chromium executable on PATH; Debian's package installs it as /usr/bin/chromium. */
export function chromiumOnPath(): string {
  try {
    return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"], {
      encoding: "utf8",
    }).trim();
  } catch {
    throw new Error("chromium is not on PATH: `make setup` installs Debian's package");
  }
}

/** Base64 of the SHA-256 of a certificate's public key, as Chromium's key pins are written. */
export function publicKeyPin(certificatePem: string): string {
  const key = new X509Certificate(certificatePem).publicKey.export({ type: "spki", format: "der" });
  return createHash("sha256").update(key).digest("base64");
}

/**
 * A headless Chromium for the sandbox whose site host is `siteHost` (such as kelto.localhost). It
 * accepts the certificate whose key `trusted` holds, the sandbox's server certificate by default.
 */
export function launchChromium(
  siteHost: string,
  trusted = path.join(repo, "build/sandbox/server.pem"),
): Promise<Browser> {
  const pin = publicKeyPin(readFileSync(trusted, "utf8"));
  return chromium.launch({
    executablePath: chromiumOnPath(),
    headless: true,
    // Chromium's own sandbox cannot start as root; playwright then passes --no-sandbox.
    chromiumSandbox: process.getuid?.() !== 0,
    args: [
      `--ignore-certificate-errors-spki-list=${pin}`,
      `--host-resolver-rules=MAP ${siteHost} 127.0.0.1, MAP *.${siteHost} 127.0.0.1, MAP * ~NOTFOUND`,
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
}
