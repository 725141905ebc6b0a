import type { Metadata } from "next";
import { InboxPage } from "@/features/inbox";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/inbox");
}

export default async function InboxRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <InboxPage />;
}
