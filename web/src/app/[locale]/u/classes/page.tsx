import type { Metadata } from "next";
import { ClassesPage } from "@/features/classes";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/classes");
}

export default async function ClassesRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <ClassesPage />;
}
