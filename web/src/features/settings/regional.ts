import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { localStore } from "@/lib/storage/local-store";
import { storageKeys } from "@/lib/storage/storage-keys";

export const timezones = ["gmt-4", "gmt+1", "gmt+0"] as const;
export const timeFormats = ["24h", "12h"] as const;
export const dateFormats = ["dd-mm-yy", "mm-dd-yy", "yy-mm-dd"] as const;

/** Preferences of this computer. Only the language acts beyond the settings page. */
export type RegionalPreferences = {
  language: AppLocale;
  timezone: (typeof timezones)[number];
  timeFormat: (typeof timeFormats)[number];
  dateFormat: (typeof dateFormats)[number];
};

export function defaultRegional(locale: AppLocale): RegionalPreferences {
  return { language: locale, timezone: "gmt+1", timeFormat: "24h", dateFormat: "dd-mm-yy" };
}

const oneOf = <T extends string>(choices: readonly T[], value: unknown, fallback: T): T =>
  choices.find((choice) => choice === value) ?? fallback;

/** The stored preferences over the defaults; a damaged or unknown value keeps its default. */
export function readRegional(locale: AppLocale): RegionalPreferences {
  const defaults = defaultRegional(locale);
  const stored = localStore.getJson(storageKeys.regionalSettings);
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return defaults;
  const record = stored as Record<string, unknown>;
  return {
    language: isAppLocale(record.language) ? record.language : defaults.language,
    timezone: oneOf(timezones, record.timezone, defaults.timezone),
    timeFormat: oneOf(timeFormats, record.timeFormat, defaults.timeFormat),
    dateFormat: oneOf(dateFormats, record.dateFormat, defaults.dateFormat),
  };
}

export function storeRegional(preferences: RegionalPreferences): void {
  localStore.setJson(storageKeys.regionalSettings, preferences);
}
