import type { Metadata } from "next";
import { CanteenPage } from "@/features/canteen";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/canteen");
}

export default async function CanteenRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <CanteenPage />;
}
