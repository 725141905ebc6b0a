import type { Metadata } from "next";
import { TeacherRegistration } from "@/features/teachers";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/teachers/create");
}

export default async function TeacherCreationRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <TeacherRegistration />;
}
