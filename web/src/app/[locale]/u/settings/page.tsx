import type { Metadata } from "next";
import { SettingsPage } from "@/features/settings";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/settings");
}

export default async function SettingsRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <SettingsPage />;
}
