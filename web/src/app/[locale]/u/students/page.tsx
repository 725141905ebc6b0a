import type { Metadata } from "next";
import { StudentsPage } from "@/features/students";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/students");
}

export default async function StudentsRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <StudentsPage />;
}
