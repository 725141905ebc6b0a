"use client";

import { useLocale } from "next-intl";

// The name of the kit's own close buttons (dialogs, sheets, toasts). It is the same word on every
// page, so it lives with the kit rather than in each page's catalogue namespace.
const dismissLabels = { en: "Close", fr: "Fermer", ar: "إغلاق" } as const;

export function useDismissLabel(): string {
  return dismissLabels[useLocale()];
}
