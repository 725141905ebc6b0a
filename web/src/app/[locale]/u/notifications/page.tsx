import type { Metadata } from "next";
import { NotificationsPage } from "@/features/notifications";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/notifications");
}

export default async function NotificationsRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <NotificationsPage />;
}
