import type { Metadata } from "next";
import { StudentRegistration } from "@/features/registration-form";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/students/create");
}

export default async function StudentCreationPage({ params }: LocaleParams) {
  await routeLocale(params);
  return <StudentRegistration />;
}
