"use client";

import { PanelLeft } from "lucide-react";
import { useTranslations } from "next-intl";
import { Logo } from "@/components/brand";
import { LanguageSelector } from "@/components/language-selector";
import { ThemeToggle } from "@/components/theme-toggle";
import { Button } from "@/components/ui/button";
import { Separator } from "@/components/ui/separator";
import { HardwareIndicator } from "@/features/scanner-panel";
import { HeaderBreadcrumbs } from "./header-breadcrumbs";
import { NotificationsBell } from "./notifications-bell";
import { ProfileDropdown } from "./profile-dropdown";
import { useSidebar } from "./sidebar-provider";

/** The bar above every application page. */
export function AppHeader() {
  const t = useTranslations("side-bar");
  const { toggleSidebar } = useSidebar();
  return (
    <header className="sticky top-0 z-30 grid h-14 shrink-0 grid-cols-[1fr_auto_1fr] items-center gap-2 bg-background/95 px-3 backdrop-blur">
      <div className="flex min-w-0 items-center gap-2">
        <Button variant="ghost" size="icon" onClick={toggleSidebar} aria-label={t("toggleSidebar")}>
          <PanelLeft className="rtl:-scale-x-100" aria-hidden />
        </Button>
        <Separator orientation="vertical" className="h-5" />
        <HeaderBreadcrumbs />
      </div>
      <div className="hidden justify-center md:flex">
        <Logo className="h-7" />
      </div>
      <div className="col-start-3 flex items-center justify-end gap-1">
        <LanguageSelector showIndicator={false} />
        <ThemeToggle label={t("toggleTheme")} />
        <HardwareIndicator />
        <NotificationsBell />
        <ProfileDropdown />
      </div>
    </header>
  );
}
