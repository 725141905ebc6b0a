import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { SandboxOptions } from "./sandbox";

/** The checkout the sandbox belongs to. */
export const repositoryRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const buildFolder = join(repositoryRoot, "build/sandbox");

export const defaultDatabasePath = join(buildFolder, "sandbox.sqlite");

/**
 * The hosts and port of the sandbox deployment, which the desktop's sandbox build is compiled with.
 * The web site is served under the host of its `siteOrigin`, on the same port as the rest.
 */
export function sandboxDeployment(): Pick<SandboxOptions, "hosts" | "port"> & { siteHost: string } {
  const deployment = JSON.parse(readFileSync(join(repositoryRoot, "deployments/sandbox.json"), "utf8")) as {
    apiOrigin: string;
    storageOrigin: string;
    convexUrl: string;
    probeUrls: string[];
    siteOrigin: string;
  };
  const api = new URL(deployment.apiOrigin);
  const probe = new URL(deployment.probeUrls[0] ?? deployment.apiOrigin);
  return {
    hosts: {
      api: api.hostname,
      storage: new URL(deployment.storageOrigin).hostname,
      probe: probe.hostname,
      convex: new URL(deployment.convexUrl).hostname,
    },
    port: Number(api.port || 443),
    siteHost: new URL(deployment.siteOrigin).hostname,
  };
}

/** The server certificate for *.kelto.localhost, made by the set-up script when it is missing. */
export function sandboxCertificate(): SandboxOptions["certificate"] {
  const cert = join(buildFolder, "server.pem");
  const key = join(buildFolder, "server.key");
  if (!existsSync(cert) || !existsSync(key)) {
    execFileSync(join(repositoryRoot, "scripts/sandbox-cert"), { stdio: "inherit" });
  }
  return { cert: readFileSync(cert), key: readFileSync(key) };
}

/** The authority that signed the certificate: what a client must trust to reach the sandbox. */
export function sandboxAuthority(): Buffer {
  sandboxCertificate();
  return readFileSync(join(buildFolder, "ca.pem"));
}
