import "@fontsource-variable/inter";
import "@fontsource-variable/geist";
import "@fontsource-variable/cairo";
// Asar is named first in its stack, but no package carries it: Noto Serif is the serif shipped.
import "@fontsource/noto-serif/400.css";
import "@fontsource/noto-serif/600.css";
import "../global.css";
import { getMessages } from "next-intl/server";
import type { ReactNode } from "react";
import { LocaleProviders } from "@/components/locale-providers";
import { ThemePreferencesScript } from "@/components/theme-preferences-script";
import { NotificationHost } from "@/components/ui/notification-host";
import { ToastHost } from "@/components/ui/toast-host";
import { ConnectivityGate } from "@/features/connectivity";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";
import { routing, textDirection } from "@/i18n/routing";
import { desktopBuild } from "@/lib/app-config";

export const dynamicParams = false;

export function generateStaticParams() {
  return routing.locales.map((locale) => ({ locale }));
}

export default async function LocaleLayout({ children, params }: LocaleParams & { children: ReactNode }) {
  const locale = await routeLocale(params);
  const messages = await getMessages();
  return (
    // The light/dark script sets a class on this element before React hydrates it; `data-desktop`
    // marks the export that the desktop program embeds.
    <html
      lang={locale}
      dir={textDirection(locale)}
      data-desktop={desktopBuild ? "" : undefined}
      suppressHydrationWarning
    >
      <head>
        <ThemePreferencesScript />
      </head>
      <body>
        <LocaleProviders locale={locale} messages={messages}>
          <NotificationHost />
          <ConnectivityGate />
          {children}
          <ToastHost />
        </LocaleProviders>
      </body>
    </html>
  );
}
