"use client";

import { useLocale, useTranslations } from "next-intl";
import { useMemo } from "react";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import type { ReceiptTexts } from "./receipt-view";

/** The receipt's words from the catalogue, and the page's locale for its figures. */
export function useReceiptTexts(): { texts: ReceiptTexts; locale: AppLocale } {
  const t = useTranslations("payments");
  const general = useTranslations("general");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const texts = useMemo<ReceiptTexts>(
    () => ({
      title: t("receipt.title"),
      loading: t("receipt.loading"),
      sender: t("receipt.sender"),
      receiver: t("receipt.receiver"),
      receiptId: t("receipt.receiptId"),
      dateTime: t("receipt.dateTime"),
      gateway: t("receipt.gateway"),
      type: t("receipt.type"),
      paidAsset: t("receipt.paidAsset"),
      asset: t("receipt.asset"),
      duration: t("receipt.duration"),
      days: t("receipt.days"),
      note: t("receipt.note"),
      platform: t("receipt.platform"),
      close: t("receipt.close"),
      print: t("receipt.print"),
      paymentIn: t("printed.paymentIn"),
      paymentOut: t("printed.paymentOut"),
      company: t("gumbSarl"),
      currency: general("da"),
      documentTitle: t("receipt.documentTitle"),
      schoolFallback: t("printed.school"),
      statuses: {
        success: t("statuses.success"),
        pending: t("statuses.pending"),
        failed: t("statuses.failed"),
      },
      types: { broker: t("types.broker"), vendor: t("types.vendor"), other: t("types.other") },
      paidAssetLabel: (key) => {
        const path = `paidAssets.${key}` as "paidAssets.classroomPayment";
        return t.has(path) ? t(path) : key;
      },
    }),
    [t, general],
  );
  return { texts, locale };
}
