import type { Metadata } from "next";
import { CalendarPage } from "@/features/calendar";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/calendar");
}

export default async function CalendarRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <CalendarPage />;
}
