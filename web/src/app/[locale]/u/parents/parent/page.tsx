import type { Metadata } from "next";
import { Suspense } from "react";
import { ParentProfile } from "@/features/parents";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/parents/parent");
}

export default async function ParentProfileRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return (
    <Suspense>
      <ParentProfile />
    </Suspense>
  );
}
