import { Direction } from "radix-ui";
import type { ReactNode } from "react";
import { AccessCardHost } from "@/components/access-card";
import { TooltipProvider } from "@/components/ui/tooltip";
import { AppSidebar, SidebarInset, SidebarProvider } from "@/features/app-shell";
import { AppUpdateGate } from "@/features/app-update";
import { AttendanceScannerProvider } from "@/features/attendance-scanner";
import { AuthGuard } from "@/features/auth";
import { NotificationTargetHost } from "@/features/notifications";
import { PinProtectionProvider } from "@/features/pin-lock";
import { type LocaleParams, routeLocale } from "@/i18n/route-locale";
import { textDirection } from "@/i18n/routing";

export default async function ApplicationLayout({
  children,
  params,
}: LocaleParams & { children: ReactNode }) {
  const locale = await routeLocale(params);
  return (
    <Direction.Provider dir={textDirection(locale)}>
      <TooltipProvider delayDuration={0}>
        <AuthGuard locale={locale}>
          <AppUpdateGate>
            <SidebarProvider>
              <PinProtectionProvider>
                <AttendanceScannerProvider>
                  <NotificationTargetHost>
                    <AppSidebar />
                    <SidebarInset locale={locale}>{children}</SidebarInset>
                    <AccessCardHost />
                  </NotificationTargetHost>
                </AttendanceScannerProvider>
              </PinProtectionProvider>
            </SidebarProvider>
          </AppUpdateGate>
        </AuthGuard>
      </TooltipProvider>
    </Direction.Provider>
  );
}
