import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { NextIntlClientProvider } from "next-intl";
import type { ReactNode } from "react";
import badges from "../../../messages/en/badges.json";
import general from "../../../messages/en/general.json";
import userDocuments from "../../../messages/en/userDocuments.json";
import userProfile from "../../../messages/en/userProfile.json";

const messages = { badges, general, userDocuments, userProfile };

/** The English texts of the profile pieces and a fresh query client, for rendering them alone. */
export function WithProfileCatalogue({
  children,
  extra = {},
}: {
  children: ReactNode;
  extra?: Record<string, unknown>;
}) {
  return (
    <QueryClientProvider client={new QueryClient()}>
      <NextIntlClientProvider locale="en" messages={{ ...messages, ...extra }} timeZone="UTC">
        {children}
      </NextIntlClientProvider>
    </QueryClientProvider>
  );
}
