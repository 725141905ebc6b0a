import type { Metadata } from "next";
import { Suspense } from "react";
import { StudentProfilePage } from "@/features/student-profile";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/students/student");
}

export default async function StudentProfileRoute({ params }: LocaleParams) {
  await routeLocale(params);
  // The profile reads `_id` and `tab` from the address, which a static page only has in the browser.
  return (
    <Suspense>
      <StudentProfilePage />
    </Suspense>
  );
}
