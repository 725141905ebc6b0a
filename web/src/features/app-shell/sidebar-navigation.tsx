"use client";

import { ChevronRight } from "lucide-react";
import Link from "next/link";
import { usePathname } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import type { ReactNode } from "react";
import { Tooltip, TooltipContent, TooltipTrigger } from "@/components/ui/tooltip";
import { helpCentreUrl } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import { openAddress } from "@/lib/safe-address";
import { activeNavigationId, type NavigationGroup, type NavigationItem } from "./navigation";
import { useSidebar } from "./sidebar-provider";

const entryClasses =
  "flex h-9 w-full items-center gap-3 rounded-md px-3 text-sm text-muted-foreground outline-none transition-colors hover:bg-accent hover:text-accent-foreground focus-visible:ring-2 focus-visible:ring-ring [&_svg]:size-4 [&_svg]:shrink-0";

/** Collapsed to icons, an entry names itself in a tooltip on the side away from the sidebar. */
function WithTooltip({ label, show, children }: { label: string; show: boolean; children: ReactNode }) {
  const locale = useLocale();
  if (!show) return children;
  return (
    <Tooltip>
      <TooltipTrigger asChild>{children}</TooltipTrigger>
      <TooltipContent side={locale === "ar" ? "left" : "right"}>{label}</TooltipContent>
    </Tooltip>
  );
}

function Entry({
  item,
  active,
  collapsed,
  onFeedback,
}: {
  item: NavigationItem;
  active: boolean;
  collapsed: boolean;
  onFeedback(): void;
}) {
  const t = useTranslations("side-bar");
  const locale = useLocale();
  const { isMobile, setOpenMobile } = useSidebar();
  const label = t(item.label);
  const Icon = item.icon;
  const classes = cn(
    entryClasses,
    collapsed && "justify-center px-0",
    active && "bg-primary-soft font-medium text-primary hover:bg-primary-soft hover:text-primary",
  );
  const inner = (
    <>
      <Icon aria-hidden />
      {collapsed ? (
        <span className="sr-only">{label}</span>
      ) : (
        <span className="flex-1 truncate">{label}</span>
      )}
      {active && !collapsed ? <ChevronRight className="rtl:rotate-180" aria-hidden /> : null}
    </>
  );

  if (item.id === "support" || item.id === "feedback") {
    const act = item.id === "support" ? () => void openAddress(helpCentreUrl) : onFeedback;
    return (
      <WithTooltip label={label} show={collapsed}>
        <button type="button" className={cn(classes, "text-start")} onClick={act}>
          {inner}
        </button>
      </WithTooltip>
    );
  }
  return (
    <WithTooltip label={label} show={collapsed}>
      <Link
        href={`/${locale}/u/${item.id}/`}
        aria-current={active ? "page" : undefined}
        className={classes}
        onClick={() => {
          if (isMobile) setOpenMobile(false);
        }}
      >
        {inner}
      </Link>
    </WithTooltip>
  );
}

/** The sidebar's groups of entries, the page being shown marked. */
export function SidebarNavigation({
  groups,
  onFeedback,
}: {
  groups: readonly NavigationGroup[];
  onFeedback(): void;
}) {
  const t = useTranslations("side-bar");
  const pathname = usePathname();
  const { state, isMobile } = useSidebar();
  const collapsed = state === "collapsed" && !isMobile;
  const active = activeNavigationId(pathname);
  return groups.map((group) => (
    <nav
      key={group.label}
      aria-label={t(group.label)}
      className={cn("flex flex-col gap-0.5 px-2 py-2", group.placement === "footer" && "mt-auto")}
    >
      <h2 className={cn("px-3 pb-1 text-xs font-medium text-muted-foreground", collapsed && "sr-only")}>
        {t(group.label)}
      </h2>
      {group.items.map((item) => (
        <Entry
          key={item.id}
          item={item}
          active={item.id === active}
          collapsed={collapsed}
          onFeedback={onFeedback}
        />
      ))}
    </nav>
  ));
}
