import type { Metadata } from "next";
import { ClassEditorPage } from "@/features/classes";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/classes/edit");
}

export default async function EditClassRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <ClassEditorPage route="edit" />;
}
