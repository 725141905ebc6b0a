import type { Metadata } from "next";
import { StudentPaymentPage } from "@/features/student-payment";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/payments/create-student-payment");
}

export default async function CreateStudentPaymentRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <StudentPaymentPage />;
}
