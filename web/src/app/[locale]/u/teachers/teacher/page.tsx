import type { Metadata } from "next";
import { TeacherProfile } from "@/features/teachers";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/teachers/teacher");
}

export default async function TeacherProfileRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <TeacherProfile />;
}
