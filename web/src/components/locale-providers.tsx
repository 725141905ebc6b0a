"use client";

import { QueryClientProvider } from "@tanstack/react-query";
import { type ReactNode, useState } from "react";
import { z } from "zod";
import type { Catalogue } from "@/i18n/catalogue";
import { CatalogueProvider } from "@/i18n/catalogue-provider";
import type { AppLocale } from "@/lib/app-config";
import { RealtimeProvider } from "@/lib/realtime";
import { createQueryClient } from "@/lib/request";
import { LocaleContextProvider } from "./locale-context";
import { ThemePreferencesProvider } from "./theme-preferences-provider";
import { ThemeProvider } from "./theme-provider";

// Zod's compiled parsers would first try `new Function`, which the window's content policy
// refuses and reports as a violation; the interpreted parsers are fast enough for forms.
z.config({ jitless: true });

// The school's clock: dates and times read the same on every machine of the school.
const schoolTimeZone = "Africa/Algiers";

/** The providers of every page, outermost first, as the locale layout needs them. */
export function LocaleProviders({
  locale,
  messages,
  children,
}: {
  locale: AppLocale;
  messages: Catalogue;
  children: ReactNode;
}) {
  const [queryClient] = useState(createQueryClient);
  return (
    <ThemeProvider>
      <ThemePreferencesProvider>
        <QueryClientProvider client={queryClient}>
          <RealtimeProvider>
            <CatalogueProvider locale={locale} messages={messages} timeZone={schoolTimeZone}>
              <LocaleContextProvider locale={locale}>{children}</LocaleContextProvider>
            </CatalogueProvider>
          </RealtimeProvider>
        </QueryClientProvider>
      </ThemePreferencesProvider>
    </ThemeProvider>
  );
}
