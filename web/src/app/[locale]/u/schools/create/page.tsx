import type { Metadata } from "next";
import { BranchRegistration } from "@/features/branches";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/schools/create");
}

export default async function BranchCreationRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <BranchRegistration />;
}
