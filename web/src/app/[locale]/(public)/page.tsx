import type { Metadata } from "next";
import { LandingPage } from "@/features/public-site";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "");
}

export default async function LandingRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <LandingPage />;
}
