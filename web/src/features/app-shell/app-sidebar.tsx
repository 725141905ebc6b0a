"use client";

import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { Sheet, SheetContent, SheetTitle } from "@/components/ui/sheet";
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

const readStored = (): StoredAccounts => ({ session: readSession(), accounts: readAccounts() });

function SidebarBody({ inSheet }: { inSheet: boolean }) {
  // Drawn only once the guard has found a stored session in the window, never while the pages
  // are built, so storage is read as it is first drawn.
  const [stored, setStored] = useState(readStored);
  const [feedbackOpen, setFeedbackOpen] = useState(false);

  useEffect(() => onSessionChange(() => setStored(readStored())), []);

  const session = stored.session;
  const groups = visibleNavigation(session, resolveSchoolConfig(session ?? undefined));

  return (
    <div className="flex h-full flex-col overflow-y-auto overflow-x-hidden">
      {/* In the sheet, the sheet's close button sits at the end of this row. */}
      <div className={inSheet ? "border-b p-2 pe-10" : "border-b p-2"}>
        <AccountSwitcher session={session} accounts={stored.accounts} />
      </div>
      <SidebarNavigation groups={groups} onFeedback={() => setFeedbackOpen(true)} />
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
