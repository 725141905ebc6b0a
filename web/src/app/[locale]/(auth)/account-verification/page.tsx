import type { Metadata } from "next";
import { AccountVerificationPage } from "@/features/auth";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "account-verification");
}

export default async function Page({ params }: LocaleParams) {
  await routeLocale(params);
  return <AccountVerificationPage />;
}
