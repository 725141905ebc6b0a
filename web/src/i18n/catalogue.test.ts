import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { loadCatalogue, namespaces } from "./catalogue";
import { routing } from "./routing";

const messagesFolder = fileURLToPath(new URL("../../messages", import.meta.url));

function readNamespace(locale: string, namespace: string): unknown {
  return JSON.parse(readFileSync(join(messagesFolder, locale, `${namespace}.json`), "utf8"));
}

/** Every dotted path to a leaf; a leaf that is not a string is reported by its path and type. */
function leafPaths(node: unknown, prefix = ""): string[] {
  if (typeof node === "string") return [prefix];
  if (typeof node !== "object" || node === null || Array.isArray(node)) {
    return [`${prefix} is not a string but ${Array.isArray(node) ? "an array" : typeof node}`];
  }
  return Object.entries(node).flatMap(([key, child]) => leafPaths(child, prefix ? `${prefix}.${key}` : key));
}

describe("message catalogue", () => {
  it.each(routing.locales)("%s has one file per namespace and no other", (locale) => {
    const files = readdirSync(join(messagesFolder, locale)).sort();
    expect(files).toEqual(namespaces.map((namespace) => `${namespace}.json`).sort());
  });

  const files = routing.locales.flatMap((locale) =>
    namespaces.map((namespace) => [locale, namespace] as const),
  );

  it.each(files)("%s/%s has exactly the keys of the English file, all strings", (locale, namespace) => {
    const english = leafPaths(readNamespace("en", namespace)).sort();
    expect(english.filter((path) => path.includes(" is not "))).toEqual([]);
    expect(leafPaths(readNamespace(locale, namespace)).sort()).toEqual(english);
  });

  it("loads a locale's catalogue with every namespace under its name", async () => {
    const catalogue = await loadCatalogue("ar");
    expect(Object.keys(catalogue).sort()).toEqual([...namespaces].sort());
    expect(catalogue.connectivity.online).toBe("متصل");
  });
});
