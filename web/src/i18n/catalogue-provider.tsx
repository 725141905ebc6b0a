"use client";

import { NextIntlClientProvider } from "next-intl";
import type { ReactNode } from "react";
import type { Catalogue } from "./catalogue";
import type { Locale } from "./routing";

/**
 * The locale's messages for every component below. The time zone is given, never taken from the
 * machine: a zone chosen while rendering would be the build machine's, frozen into every page.
 */
export function CatalogueProvider({
  locale,
  messages,
  timeZone,
  children,
}: {
  locale: Locale;
  messages: Catalogue;
  timeZone: string;
  children: ReactNode;
}) {
  return (
    <NextIntlClientProvider locale={locale} messages={messages} timeZone={timeZone}>
      {children}
    </NextIntlClientProvider>
  );
}
