"use client";

import { QueryClientProvider } from "@tanstack/react-query";
import { ConvexProvider, ConvexReactClient } from "convex/react";
import { type ReactNode, useState } from "react";
import { z } from "zod";
import type { Catalogue } from "@/i18n/catalogue";
import { CatalogueProvider } from "@/i18n/catalogue-provider";
import { AppConfig, type AppLocale } from "@/lib/app-config";
import { createQueryClient } from "@/lib/request";
import { LocaleContextProvider } from "./locale-context";
import { ThemePreferencesProvider } from "./theme-preferences-provider";
import { ThemeProvider } from "./theme-provider";

// Zod's compiled parsers would first try `new Function`, which the window's content policy
// refuses and reports as a violation; the interpreted parsers are fast enough for forms.
z.config({ jitless: true });

// The school's clock: dates and times read the same on every machine of the school.
const schoolTimeZone = "Africa/Algiers";

let convexClient: ConvexReactClient | null | undefined;

/**
 * The page's one realtime client. It opens its connection only when a live query first asks,
 * so pages without one never reach the realtime service. A build without an address has none.
 */
function pageConvexClient(): ConvexReactClient | null {
  if (convexClient !== undefined) return convexClient;
  let address: URL | null = null;
  try {
    address = new URL(AppConfig.convexUrl);
  } catch {
    address = null;
  }
  convexClient =
    address && (address.protocol === "https:" || address.protocol === "http:")
      ? new ConvexReactClient(AppConfig.convexUrl, {
          unsavedChangesWarning: false,
          skipConvexDeploymentUrlCheck: true,
        })
      : null;
  return convexClient;
}

function RealtimeProvider({ children }: { children: ReactNode }) {
  const [client] = useState(pageConvexClient);
  return client ? <ConvexProvider client={client}>{children}</ConvexProvider> : children;
}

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
