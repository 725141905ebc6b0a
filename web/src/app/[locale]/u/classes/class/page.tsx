import type { Metadata } from "next";
import { Suspense } from "react";
import { ClassDetailPage } from "@/features/class-detail";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/classes/class");
}

export default async function ClassDetailRoute({ params }: LocaleParams) {
  await routeLocale(params);
  // The page reads `_id`, `type` and `tab` from the address, which a static page only has in the browser.
  return (
    <Suspense>
      <ClassDetailPage />
    </Suspense>
  );
}
