import { NextIntlClientProvider } from "next-intl";
import type { ReactNode } from "react";
import dashboard from "../../../messages/en/dashboard.json";
import general from "../../../messages/en/general.json";
import listsTable from "../../../messages/en/listsTable.json";
import pinProtection from "../../../messages/en/pinProtection.json";

const messages = { dashboard, general, listsTable, pinProtection };

/** The English texts of the list kit and the PIN lock, for rendering them outside a page. */
export function WithCatalogue({ children }: { children: ReactNode }) {
  return (
    <NextIntlClientProvider locale="en" messages={messages} timeZone="UTC">
      {children}
    </NextIntlClientProvider>
  );
}
