import type { Metadata } from "next";
import { Dashboard } from "@/features/dashboard";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/dashboard");
}

export default async function DashboardPage({ params }: LocaleParams) {
  await routeLocale(params);
  return <Dashboard />;
}
