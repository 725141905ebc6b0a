import { getMessages } from "next-intl/server";
import type { ReactNode } from "react";
import { CatalogueProvider } from "@/i18n/catalogue-provider";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";
import { routing, textDirection } from "@/i18n/routing";
import "../global.css";

export const dynamicParams = false;

export function generateStaticParams() {
  return routing.locales.map((locale) => ({ locale }));
}

export default async function LocaleLayout({ children, params }: LocaleParams & { children: ReactNode }) {
  const locale = await routeLocale(params);
  const messages = await getMessages();
  return (
    <html lang={locale} dir={textDirection(locale)}>
      <body>
        <CatalogueProvider locale={locale} messages={messages}>
          {children}
        </CatalogueProvider>
      </body>
    </html>
  );
}
