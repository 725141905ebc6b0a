"use client";

import { NextIntlClientProvider } from "next-intl";
import type { ReactNode } from "react";
import type { Catalogue } from "./catalogue";
import type { Locale } from "./routing";

/**
 * Dates are formatted in the time zone of the computer showing the page. A zone chosen on
 * the server would be the build machine's, frozen into every exported page.
 */
export function CatalogueProvider({
  locale,
  messages,
  children,
}: {
  locale: Locale;
  messages: Catalogue;
  children: ReactNode;
}) {
  const timeZone = Intl.DateTimeFormat().resolvedOptions().timeZone;
  return (
    <NextIntlClientProvider locale={locale} messages={messages} timeZone={timeZone}>
      {children}
    </NextIntlClientProvider>
  );
}
