import type connectivity from "../../messages/en/connectivity.json";
import type dashboard from "../../messages/en/dashboard.json";
import type schoolTypes from "../../messages/en/schoolTypes.json";
import type { Locale } from "./routing";

// One file per namespace and locale under messages/; a locale's catalogue is all of them.
// The English files give the shape; a test holds the other locales to the same keys.
export type Catalogue = {
  connectivity: typeof connectivity;
  dashboard: typeof dashboard;
  schoolTypes: typeof schoolTypes;
};

export const namespaces = [
  "connectivity",
  "dashboard",
  "schoolTypes",
] as const satisfies readonly (keyof Catalogue)[];

export async function loadCatalogue(locale: Locale): Promise<Catalogue> {
  const entries = await Promise.all(
    namespaces.map(async (namespace) => {
      const file: { default: unknown } = await import(`../../messages/${locale}/${namespace}.json`);
      return [namespace, file.default] as const;
    }),
  );
  return Object.fromEntries(entries) as Catalogue;
}
