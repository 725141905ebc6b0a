import type { Metadata } from "next";
import { OwnProfilePage } from "@/features/own-profile";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/profile");
}

export default async function ProfileRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <OwnProfilePage />;
}
