import type { Metadata } from "next";
import { StaffPage } from "@/features/staff";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/staff");
}

export default async function StaffRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <StaffPage />;
}
