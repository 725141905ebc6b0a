import type { Metadata } from "next";
import { PaymentsPage } from "@/features/payments";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/payments");
}

export default async function PaymentsRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <PaymentsPage />;
}
