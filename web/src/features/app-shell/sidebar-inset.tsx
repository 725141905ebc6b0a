"use client";

import type { ReactNode } from "react";
import { Separator } from "@/components/ui/separator";
import { useAppUpdate } from "@/features/app-update";
import { DeviceRegistration } from "@/features/device-registration";
import type { Locale } from "@/i18n/routing";
import { AppHeader } from "./app-header";

/** Everything beside the sidebar: the header, the device's registration and the page. */
export function SidebarInset({ locale, children }: { locale: Locale; children: ReactNode }) {
  const { report } = useAppUpdate();
  return (
    <div className="flex min-w-0 flex-1 flex-col">
      <AppHeader />
      <Separator />
      <DeviceRegistration locale={locale} onVersionCheck={report} />
      <main className="flex min-w-0 flex-1 flex-col">{children}</main>
    </div>
  );
}
