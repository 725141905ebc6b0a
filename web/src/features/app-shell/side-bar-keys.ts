import type { Catalogue } from "@/i18n/catalogue";

export type SideBarKey = keyof Catalogue["side-bar"];

/** Narrows a text made at run time (a path segment, an account's type) to a "side-bar" key. */
export type SideBarKeyTest = (text: string) => text is SideBarKey;

export function sideBarKeyTest(has: (key: SideBarKey) => boolean): SideBarKeyTest {
  return (text: string): text is SideBarKey => has(text as SideBarKey);
}
