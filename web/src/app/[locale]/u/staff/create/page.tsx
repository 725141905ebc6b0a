import type { Metadata } from "next";
import { StaffRegistration } from "@/features/staff";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/staff/create");
}

export default async function StaffCreationRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <StaffRegistration />;
}
