"use client";

import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { Sheet, SheetContent, SheetTitle } from "@/components/ui/sheet";
import { Skeleton } from "@/components/ui/skeleton";
import { resolveSchoolConfig } from "@/lib/school-config";
import {
  type AccountEntry,
  onSessionChange,
  readAccounts,
  readSession,
  type SessionRecord,
} from "@/lib/session";
import { AccountSwitcher } from "./account-switcher";
import { FeedbackDialog } from "./feedback-dialog";
import { visibleNavigation } from "./navigation";
import { SidebarNavigation } from "./sidebar-navigation";
import { useSidebar } from "./sidebar-provider";

type StoredAccounts = { session: SessionRecord | null; accounts: AccountEntry[] };

function NavigationSkeleton() {
  return (
    <div className="flex flex-col gap-2 px-4 py-3" aria-hidden>
      {Array.from({ length: 6 }, (_, index) => (
        // biome-ignore lint/suspicious/noArrayIndexKey: fixed placeholder rows
        <Skeleton key={index} className="h-7 w-full" />
      ))}
    </div>
  );
}

function SidebarBody({ inSheet }: { inSheet: boolean }) {
  const [stored, setStored] = useState<StoredAccounts | null>(null);
  const [feedbackOpen, setFeedbackOpen] = useState(false);

  // Storage exists only in the window, not while the pages are built: read it after mount.
  useEffect(() => {
    const read = () => setStored({ session: readSession(), accounts: readAccounts() });
    read();
    return onSessionChange(read);
  }, []);

  const session = stored?.session ?? null;
  const groups = visibleNavigation(session, resolveSchoolConfig(session ?? undefined));

  return (
    <div className="flex h-full flex-col overflow-y-auto overflow-x-hidden">
      {/* In the sheet, the sheet's close button sits at the end of this row. */}
      <div className={inSheet ? "border-b p-2 pe-10" : "border-b p-2"}>
        <AccountSwitcher session={session} accounts={stored?.accounts ?? []} />
      </div>
      {stored ? (
        <SidebarNavigation groups={groups} onFeedback={() => setFeedbackOpen(true)} />
      ) : (
        <NavigationSkeleton />
      )}
      <FeedbackDialog open={feedbackOpen} onOpenChange={setFeedbackOpen} />
    </div>
  );
}

/** The application's sidebar: beside the page on wide windows, a sheet over it on narrow ones. */
export function AppSidebar() {
  const t = useTranslations("side-bar");
  const { isMobile, openMobile, setOpenMobile } = useSidebar();

  if (isMobile) {
    return (
      <Sheet open={openMobile} onOpenChange={setOpenMobile}>
        <SheetContent side="start" className="w-(--sidebar-width-mobile) max-w-none gap-0 p-0">
          <SheetTitle className="sr-only">{t("navigation")}</SheetTitle>
          <SidebarBody inSheet />
        </SheetContent>
      </Sheet>
    );
  }
  return (
    <aside
      aria-label={t("navigation")}
      className="sticky top-0 h-svh w-(--sidebar-width) shrink-0 border-e bg-card transition-[width] duration-200 group-data-[sidebar-state=collapsed]/sidebar:w-(--sidebar-width-icon)"
    >
      <SidebarBody inSheet={false} />
    </aside>
  );
}
