import type { Metadata } from "next";
import { Suspense } from "react";
import { StaffProfile } from "@/features/staff";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/staff/staff-member");
}

export default async function StaffProfileRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return (
    <Suspense>
      <StaffProfile />
    </Suspense>
  );
}
