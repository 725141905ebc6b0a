import type { Metadata } from "next";
import { getTranslations } from "next-intl/server";
import { Dashboard } from "@/features/dashboard";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  const t = await getTranslations({ locale: await routeLocale(params), namespace: "dashboard" });
  return { title: t("title"), description: t("description") };
}

export default async function DashboardPage({ params }: LocaleParams) {
  await routeLocale(params);
  return <Dashboard />;
}
