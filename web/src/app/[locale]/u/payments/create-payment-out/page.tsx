import type { Metadata } from "next";
import { PaymentOutPage } from "@/features/payment-out";
import { routeMetadata } from "@/i18n/page-heads";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";

export async function generateMetadata({ params }: LocaleParams): Promise<Metadata> {
  return routeMetadata(await routeLocale(params), "u/payments/create-payment-out");
}

export default async function PaymentOutRoute({ params }: LocaleParams) {
  await routeLocale(params);
  return <PaymentOutPage />;
}
