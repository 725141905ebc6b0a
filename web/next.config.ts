import { readFileSync } from "node:fs";
import { isAbsolute, resolve } from "node:path";
import type { NextConfig } from "next";
import createNextIntlPlugin from "next-intl/plugin";

const withNextIntl = createNextIntlPlugin("./src/i18n/request.ts");

/** The hosts this export talks to come from one deployment file, the one the native build compiles in. */
type Deployment = {
  name: string;
  apiOrigin: string;
  bucketUrl: string;
  convexUrl: string;
  helpCentreUrl: string;
  webPushPublicKey: string;
  /** Where the interface is published as a web site, for the crawler files. */
  siteOrigin: string;
  /** The public site's links and the people, partners and figures it shows (a file of its own). */
  siteContent: string;
};

function readDeployment(): Deployment {
  const named = process.env.KELTO_DEPLOYMENT || "deployments/production.json";
  // Relative names are taken from the repository root (the build runs in web/), as the Makefile does.
  const file = isAbsolute(named) ? named : resolve(process.cwd(), "..", named);
  const parsed = JSON.parse(readFileSync(file, "utf8")) as Partial<Deployment>;
  for (const field of [
    "name",
    "apiOrigin",
    "bucketUrl",
    "convexUrl",
    "helpCentreUrl",
    "webPushPublicKey",
    "siteOrigin",
    "siteContent",
  ] as const) {
    if (typeof parsed[field] !== "string" || parsed[field] === "") {
      throw new Error(`deployment ${file} has no "${field}"`);
    }
  }
  return parsed as Deployment;
}

/** The same sources export either the interface the desktop program embeds or the public web site. */
function readTarget(): "desktop" | "web" {
  const target = process.env.KELTO_BUILD_FOR || "desktop";
  if (target !== "desktop" && target !== "web") {
    throw new Error(`KELTO_BUILD_FOR is "${target}": it is "desktop" or "web"`);
  }
  return target;
}

const deployment = readDeployment();
const target = readTarget();
const siteContent = readFileSync(resolve(process.cwd(), "..", deployment.siteContent), "utf8");

// The window serves this export from its embedded asset table, so every page is a file:
// no server, no image optimiser, and a folder with index.html per route.
const nextConfig: NextConfig = {
  output: "export",
  trailingSlash: true,
  images: { unoptimized: true },
  // `next dev` would otherwise write notes for coding assistants into the checkout.
  agentRules: false,
  experimental: { agentUpgrade: false },
  // The API contract is TypeScript source shared with the sandbox.
  transpilePackages: ["@kelto/contract"],
  env: {
    NEXT_PUBLIC_KELTO_DEPLOYMENT: deployment.name,
    NEXT_PUBLIC_KELTO_DESKTOP_BUILD: String(target === "desktop"),
    NEXT_PUBLIC_KELTO_API_URL: deployment.apiOrigin.replace(/\/+$/, ""),
    NEXT_PUBLIC_KELTO_BUCKET_URL: deployment.bucketUrl.endsWith("/")
      ? deployment.bucketUrl
      : `${deployment.bucketUrl}/`,
    NEXT_PUBLIC_KELTO_CONVEX_URL: deployment.convexUrl,
    NEXT_PUBLIC_KELTO_HELP_CENTRE_URL: deployment.helpCentreUrl,
    NEXT_PUBLIC_KELTO_WEB_PUSH_KEY: deployment.webPushPublicKey,
    // Checked where it is read (lib/site-content.ts), so a damaged file shows no section rather than a broken page.
    NEXT_PUBLIC_KELTO_SITE_ORIGIN: deployment.siteOrigin.replace(/\/+$/, ""),
    NEXT_PUBLIC_KELTO_SITE: JSON.stringify(JSON.parse(siteContent)),
  },
};

export default withNextIntl(nextConfig);
