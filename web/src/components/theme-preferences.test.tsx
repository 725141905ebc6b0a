// @vitest-environment happy-dom
import { act, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { removeCookie } from "@/lib/storage/cookies";
import { defaultThemePreferences, parseThemePreferences, storeThemePreferences } from "./theme-preferences";
import {
  type ThemePreferencesContextValue,
  ThemePreferencesProvider,
  useThemePreferences,
} from "./theme-preferences-provider";
import { themePreferencesScriptText } from "./theme-preferences-script";

function clearStorage() {
  localStorage.clear();
  removeCookie("theme_preferences");
  document.documentElement.removeAttribute("style");
}

afterEach(clearStorage);

describe("parseThemePreferences", () => {
  it.each([
    [
      "a full known record",
      '{"color":"teal","font":"asar","radius":"lg"}',
      { color: "teal", font: "asar", radius: "lg" },
    ],
    [
      "an unknown colour",
      '{"color":"violet","font":"geist","radius":"sm"}',
      { color: "kelto", font: "geist", radius: "sm" },
    ],
    ["missing font and radius", '{"color":"red"}', { color: "red", font: "inter", radius: "md" }],
    ["fields of the wrong type", '{"color":7,"font":null,"radius":["lg"]}', defaultThemePreferences],
    [
      "a name from the object prototype",
      '{"color":"toString","font":"constructor","radius":"__proto__"}',
      defaultThemePreferences,
    ],
    ["text that is no JSON", "{color: red", defaultThemePreferences],
    ["JSON that is no record", '["teal","asar","lg"]', defaultThemePreferences],
    ["JSON null", "null", defaultThemePreferences],
    ["nothing stored", null, defaultThemePreferences],
  ])("reads %s", (_, text, expected) => {
    expect(parseThemePreferences(text)).toEqual(expected);
  });
});

describe("the head script", () => {
  const run = () => new Function(themePreferencesScriptText)();
  const variable = (name: string) => document.documentElement.style.getPropertyValue(name);

  it("applies a stored colour, radius and font before the page renders", () => {
    localStorage.setItem("theme_preferences", '{"color":"green","font":"cairo","radius":"lg"}');
    run();
    expect(variable("--primary-base")).toBe("#1fc16b");
    expect(variable("--color-primary-alpha-24")).toBe("#1fc16b3d");
    expect(variable("--main-color")).toBe("#1fc16b");
    expect(variable("--radius")).toBe("0.875rem");
    expect(variable("--app-font-family")).toBe("var(--font-cairo)");
  });

  it("reads the cookie when local storage has nothing, and leaves unknown fields and kelto to the style sheet", () => {
    storeThemePreferences({ color: "blue", font: "inter", radius: "sm" });
    localStorage.clear();
    run();
    expect(variable("--primary-dark")).toBe("#1f3bad");
    clearStorage();
    localStorage.setItem("theme_preferences", '{"color":"kelto","font":"comic","radius":"xl"}');
    run();
    expect(document.documentElement.getAttribute("style")).toBeNull();
  });

  it("ignores text it cannot read", () => {
    localStorage.setItem("theme_preferences", "{not json");
    expect(run).not.toThrow();
    expect(document.documentElement.getAttribute("style")).toBeNull();
  });
});

let context: ThemePreferencesContextValue | null = null;

function Capture() {
  context = useThemePreferences();
  return null;
}

describe("ThemePreferencesProvider", () => {
  it("starts from the stored record, and two changes in one event both reach the page and storage", () => {
    localStorage.setItem("theme_preferences", '{"color":"pink","font":"geist","radius":"sm"}');
    render(
      <ThemePreferencesProvider>
        <Capture />
      </ThemePreferencesProvider>,
    );
    expect(context?.preferences).toEqual({ color: "pink", font: "geist", radius: "sm" });
    act(() => {
      context?.updatePreference("color", "orange");
      context?.updatePreference("radius", "lg");
    });
    const expected = { color: "orange", font: "geist", radius: "lg" };
    expect(context?.preferences).toEqual(expected);
    expect(JSON.parse(localStorage.getItem("theme_preferences") ?? "null")).toEqual(expected);
    expect(document.documentElement.style.getPropertyValue("--primary-base")).toBe("#fa7319");
    expect(document.body.style.getPropertyValue("font-family")).toBe("var(--font-geist)");
    act(() => context?.resetPreferences());
    expect(JSON.parse(localStorage.getItem("theme_preferences") ?? "null")).toEqual(defaultThemePreferences);
    expect(document.documentElement.style.getPropertyValue("--primary-base")).toBe("var(--kelto-500)");
  });
});

function Reader() {
  useThemePreferences();
  return null;
}

describe("useThemePreferences", () => {
  it("fails outside its provider with the exact text", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => render(<Reader />)).toThrow(
      "useThemePreferences must be used within ThemePreferencesProvider",
    );
  });
});
