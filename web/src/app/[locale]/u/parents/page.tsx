import type { Metadata } from "next";
import { ParentsPage } from "@/features/parents";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/parents");
}

export default async function ParentsRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <ParentsPage />;
}
