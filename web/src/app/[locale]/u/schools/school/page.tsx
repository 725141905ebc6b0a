import type { Metadata } from "next";
import { Suspense } from "react";
import { BranchProfile } from "@/features/branches";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/schools/school");
}

export default async function BranchProfileRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return (
    <Suspense>
      <BranchProfile />
    </Suspense>
  );
}
