"use client";

import { usePathname, useRouter, useSearchParams } from "next/navigation";

/**
 * The tab of a profile page, kept in the address as `tab`. A `tab` naming a tab the page does not
 * offer (one the school type hides, or a typo) selects the first. Choosing a tab pushes the address
 * with the other query values kept, without scrolling.
 */
export function useProfileTabs<Tab extends string>(offered: readonly Tab[]) {
  const router = useRouter();
  const pathname = usePathname();
  const params = useSearchParams();
  const asked = params.get("tab");
  const tab = offered.find((candidate) => candidate === asked) ?? (offered[0] as Tab);

  function choose(next: Tab) {
    const query = new URLSearchParams(params.toString());
    query.set("tab", next);
    router.push(`${pathname}?${query.toString()}`, { scroll: false });
  }

  return { tab, choose, id: params.get("_id") };
}
