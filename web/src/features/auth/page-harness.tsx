import { QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import type { ReactElement } from "react";
import { LocaleContextProvider } from "@/components/locale-context";
import { type Catalogue, loadCatalogue } from "@/i18n/catalogue";
import type { Locale } from "@/i18n/routing";
import { type Alert, onAlert } from "@/lib/alerts";
import { createQueryClient } from "@/lib/request";

/**
 * Renders a sign-in page as the locale layout would, and records the toasts it asks for. The test
 * file mocks "next/navigation", which the locale context needs.
 */
export async function renderPage(page: ReactElement, locale: Locale = "en") {
  const messages: Catalogue = await loadCatalogue(locale);
  const alerts: Alert[] = [];
  const stop = onAlert((shown) => alerts.push(shown));
  const view = render(
    <QueryClientProvider client={createQueryClient()}>
      <NextIntlClientProvider locale={locale} messages={messages} timeZone="Africa/Algiers">
        <LocaleContextProvider locale={locale}>{page}</LocaleContextProvider>
      </NextIntlClientProvider>
    </QueryClientProvider>,
  );
  return { ...view, alerts, stopAlerts: stop, messages };
}
