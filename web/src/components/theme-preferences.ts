import { readCookie, writeCookie } from "@/lib/storage/cookies";
import { localStore } from "@/lib/storage/local-store";
import { storageKeys } from "@/lib/storage/storage-keys";

// The theme preferences: a primary colour, an interface font and a corner radius, kept as JSON
// under "theme_preferences" in local storage and in a cookie of the same name.

export type ColourName =
  "sky" | "blue" | "purple" | "green" | "orange" | "red" | "pink" | "teal" | "yellow" | "kelto";
export type FontName = "inter" | "geist" | "cairo" | "asar";
export type RadiusName = "sm" | "md" | "lg";

export type ThemePreferences = { color: ColourName; font: FontName; radius: RadiusName };

export const defaultThemePreferences: ThemePreferences = { color: "kelto", font: "inter", radius: "md" };

export type ColourShades = {
  base: string;
  dark: string;
  darker: string;
  alpha10: string;
  alpha16: string;
  alpha24: string;
  /** The colour shown on the settings page's swatch. */
  swatch: string;
};

export const themeColours: Record<ColourName, ColourShades> = {
  sky: {
    base: "#47c2ff",
    dark: "#1f7ead",
    darker: "#2597d0",
    alpha10: "#47c2ff1a",
    alpha16: "#47c2ff29",
    alpha24: "#47c2ff3d",
    swatch: "#47c2ff",
  },
  blue: {
    base: "#335cff",
    dark: "#1f3bad",
    darker: "#2547d0",
    alpha10: "#476cff1a",
    alpha16: "#476cff29",
    alpha24: "#476cff3d",
    swatch: "#335cff",
  },
  purple: {
    base: "#7d52f4",
    dark: "#4c25a7",
    darker: "#5b2cc9",
    alpha10: "#784def1a",
    alpha16: "#784def29",
    alpha24: "#784def3d",
    swatch: "#7d52f4",
  },
  green: {
    base: "#1fc16b",
    dark: "#1a7544",
    darker: "#178c4e",
    alpha10: "#1fc16b1a",
    alpha16: "#1fc16b29",
    alpha24: "#1fc16b3d",
    swatch: "#1fc16b",
  },
  orange: {
    base: "#fa7319",
    dark: "#b75310",
    darker: "#ce5e12",
    alpha10: "#ff91471a",
    alpha16: "#ff914729",
    alpha24: "#ff91473d",
    swatch: "#fa7319",
  },
  red: {
    base: "#fb3748",
    dark: "#ad1f2b",
    darker: "#d02533",
    alpha10: "#fb37481a",
    alpha16: "#fb374829",
    alpha24: "#fb37483d",
    swatch: "#fb3748",
  },
  pink: {
    base: "#fb4ba3",
    dark: "#ad1f66",
    darker: "#d0257a",
    alpha10: "#fb4ba31a",
    alpha16: "#fb4ba329",
    alpha24: "#fb4ba33d",
    swatch: "#fb4ba3",
  },
  teal: {
    base: "#22d3bb",
    dark: "#1a7569",
    darker: "#178c7d",
    alpha10: "#22d3bb1a",
    alpha16: "#22d3bb29",
    alpha24: "#22d3bb3d",
    swatch: "#22d3bb",
  },
  yellow: {
    base: "#f6b51e",
    dark: "#a78025",
    darker: "#c99a2c",
    alpha10: "#fbc64b1a",
    alpha16: "#fbc64b29",
    alpha24: "#fbc64b3d",
    swatch: "#f6b51e",
  },
  kelto: {
    base: "var(--kelto-500)",
    dark: "var(--kelto-700)",
    darker: "var(--kelto-800)",
    alpha10: "var(--kelto-alpha-10)",
    alpha16: "var(--kelto-alpha-16)",
    alpha24: "var(--kelto-alpha-24)",
    swatch: "#534794",
  },
};

// The font stacks live in the style sheet (global.css), beside the font faces they name.
export const themeFonts: Record<FontName, string> = {
  inter: "var(--font-inter)",
  geist: "var(--font-geist)",
  cairo: "var(--font-cairo)",
  asar: "var(--font-asar)",
};

export const themeRadii: Record<RadiusName, string> = { sm: "0.375rem", md: "0.625rem", lg: "0.875rem" };

function known<Name extends string>(table: Record<Name, unknown>, value: unknown): value is Name {
  return typeof value === "string" && Object.hasOwn(table, value);
}

/**
 * Reads a stored record field by field: a field that names no known colour, font or radius takes the
 * default's; text that is no JSON object gives the default record.
 */
export function parseThemePreferences(text: string | null | undefined): ThemePreferences {
  if (!text) return defaultThemePreferences;
  let stored: unknown;
  try {
    stored = JSON.parse(text);
  } catch {
    return defaultThemePreferences;
  }
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return defaultThemePreferences;
  const { color, font, radius } = stored as Record<string, unknown>;
  return {
    color: known(themeColours, color) ? color : defaultThemePreferences.color,
    font: known(themeFonts, font) ? font : defaultThemePreferences.font,
    radius: known(themeRadii, radius) ? radius : defaultThemePreferences.radius,
  };
}

/** The variables that carry a primary colour; a name outside the table gives sky. */
export function colourVariables(colour: string): Record<string, string> {
  const shades = known(themeColours, colour) ? themeColours[colour] : themeColours.sky;
  return {
    "--main-color": shades.base,
    "--color-primary-base": shades.base,
    "--color-primary-dark": shades.dark,
    "--color-primary-darker": shades.darker,
    "--color-primary-alpha-10": shades.alpha10,
    "--color-primary-alpha-16": shades.alpha16,
    "--color-primary-alpha-24": shades.alpha24,
    "--primary-base": shades.base,
    "--primary-dark": shades.dark,
    "--primary-darker": shades.darker,
    "--primary-alpha-10": shades.alpha10,
    "--primary-alpha-16": shades.alpha16,
    "--primary-alpha-24": shades.alpha24,
  };
}

/** Every variable that a record sets on the root element; unknown radius and font fall back to md and inter. */
export function themeVariables(preferences: ThemePreferences): Record<string, string> {
  const radius = known(themeRadii, preferences.radius) ? preferences.radius : "md";
  const font = known(themeFonts, preferences.font) ? preferences.font : "inter";
  return {
    ...colourVariables(preferences.color),
    "--radius": themeRadii[radius],
    "--app-font-family": themeFonts[font],
  };
}

export const themePreferencesKey = storageKeys.themePreferences;
const cookieMaxAgeSeconds = 31_536_000;

export function applyThemePreferences(preferences: ThemePreferences, document: Document): void {
  const variables = themeVariables(preferences);
  for (const [name, value] of Object.entries(variables))
    document.documentElement.style.setProperty(name, value);
  document.body?.style.setProperty("font-family", variables["--app-font-family"] ?? themeFonts.inter);
}

/** The stored record's text: local storage first, else the cookie; nothing when neither can be read. */
export function readStoredThemePreferences(): string | null {
  return localStore.get(themePreferencesKey) ?? readCookie(themePreferencesKey);
}

/** Keeps the record in local storage and in the cookie; either may refuse without harm. */
export function storeThemePreferences(preferences: ThemePreferences): void {
  const text = JSON.stringify(preferences);
  localStore.set(themePreferencesKey, text);
  writeCookie(themePreferencesKey, text, cookieMaxAgeSeconds);
}
