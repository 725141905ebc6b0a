import type { Metadata } from "next";
import { TeachersPage } from "@/features/teachers";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/teachers");
}

export default async function TeachersRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <TeachersPage />;
}
