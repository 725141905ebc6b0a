/**
 * The settings this build of the interface is compiled with. The hosts come from the deployment file
 * that the build was given (see next.config.ts); nothing changes them at run time.
 */

const locales = ["en", "fr", "ar"] as const;

export type AppLocale = (typeof locales)[number];

// Next inlines each NEXT_PUBLIC_ value where it is read by its full name, so each is read once here.
const apiUrl = process.env.NEXT_PUBLIC_KELTO_API_URL ?? "";
const bucketUrl = process.env.NEXT_PUBLIC_KELTO_BUCKET_URL ?? "";
const convexUrl = process.env.NEXT_PUBLIC_KELTO_CONVEX_URL ?? "";
const helpCentre = process.env.NEXT_PUBLIC_KELTO_HELP_CENTRE_URL ?? "";
const webPushKey = process.env.NEXT_PUBLIC_KELTO_WEB_PUSH_KEY ?? "";
const publishedOrigin = process.env.NEXT_PUBLIC_KELTO_SITE_ORIGIN ?? "";
const buildTarget = process.env.NEXT_PUBLIC_KELTO_DESKTOP_BUILD ?? "true";

export const AppConfig = {
  name: "Kelto platform",
  version: "2.2.8",
  locales,
  localesObject: [
    { flag: "us", value: "en", label: "English" },
    { flag: "fr", value: "fr", label: "French" },
    { flag: "dz", value: "ar", label: "Arabic" },
  ] satisfies { flag: string; value: AppLocale; label: string }[],
  defaultLocale: "en" as AppLocale,
  localePrefix: "always",
  desktopDownloads: {
    mac: `${bucketUrl}desktop/Kelto_universal.dmg`,
    windows: `${bucketUrl}desktop/Kelto_x64-setup.exe`,
  },
  retryApiHit: 3,
  baseUrl: apiUrl.replace(/\/+$/, ""),
  convexUrl,
  tokenAge: 5_184_000_000,
  bucketUrl,
} as const;

/**
 * Whether this export is embedded in the desktop program (storage in local storage, the connectivity
 * gate on, no download banner) or published as a web site (`make site`: cookies, web push).
 */
export const desktopBuild = buildTarget !== "false";

/** Where this interface is published as a web site (no trailing "/"). */
export const siteOrigin = publishedOrigin;

/** Where the help menu and support links lead. */
export const helpCentreUrl = helpCentre;

/** The platform's web-push application-server key: a P-256 public key, base64url without padding. */
export const webPushPublicKey = webPushKey;

/** Taken in place of an empty `baseUrl`, so a development build without a deployment still has a host. */
export const developmentApiUrl = "http://localhost:3010";

export function isAppLocale(value: unknown): value is AppLocale {
  return typeof value === "string" && (locales as readonly string[]).includes(value);
}
