"use client";

import { Building, ChevronsUpDown, UserPlus, UserRound } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from "@/components/ui/dropdown-menu";
import { switchAccount } from "@/features/auth";
import { cn } from "@/lib/class-names";
import type { AccountEntry, SessionRecord } from "@/lib/session";
import { AccountAvatar } from "./account-avatar";
import { accountBadge } from "./account-badge";
import { fullName } from "./account-names";
import { sideBarKeyTest } from "./side-bar-keys";
import { useSidebar } from "./sidebar-provider";

function TypeBadge({ account }: { account: SessionRecord | null }) {
  const t = useTranslations("side-bar");
  const badge = accountBadge(account, sideBarKeyTest(t.has));
  if (!badge.labelKey) return null;
  const Icon = badge.kind === "school" ? Building : UserRound;
  return (
    <Badge variant="secondary" className="max-w-full">
      <Icon aria-hidden />
      <span className="truncate">{t(badge.labelKey)}</span>
    </Badge>
  );
}

/** The current account at the top of the sidebar; opening it lists the others to switch to. */
export function AccountSwitcher({
  session,
  accounts,
}: {
  session: SessionRecord | null;
  accounts: readonly AccountEntry[];
}) {
  const t = useTranslations("side-bar");
  const locale = useLocale();
  const { state, isMobile } = useSidebar();
  const collapsed = state === "collapsed" && !isMobile;
  const name = fullName(session) ?? "";

  return (
    <DropdownMenu>
      <DropdownMenuTrigger
        className={cn(
          "flex w-full items-center gap-2 rounded-md p-2 text-start outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring data-[state=open]:bg-accent",
          collapsed && "justify-center p-1",
        )}
      >
        <AccountAvatar
          picture={session?.profilePicture}
          name={name}
          isSchool={session?.userType === "school"}
          className="size-9"
        />
        {collapsed ? null : (
          <>
            <span className="flex min-w-0 flex-1 flex-col items-start gap-1">
              <span dir="auto" className="max-w-full truncate text-sm font-semibold" title={name}>
                {name}
              </span>
              <TypeBadge account={session} />
            </span>
            <ChevronsUpDown className="size-4 shrink-0 text-muted-foreground" aria-hidden />
          </>
        )}
        {/* Said after what the button shows, so that its name holds the visible school name. */}
        <span className="sr-only">{t("switchAccount")}</span>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="start" className="w-72">
        <DropdownMenuLabel>{t("accounts")}</DropdownMenuLabel>
        {accounts.map((account) => {
          const current = account._id === session?._id;
          const accountName = fullName(account) ?? "";
          return (
            <DropdownMenuItem
              key={account._id}
              onSelect={() => switchAccount(account)}
              className={cn("items-start", current && "bg-primary-soft")}
            >
              <AccountAvatar
                picture={account.profilePicture}
                name={accountName}
                isSchool={account.userType === "school"}
                className="size-8"
              />
              <span className="flex min-w-0 flex-1 flex-col gap-1">
                <span className="flex items-center gap-2">
                  <span dir="auto" className="truncate font-medium" title={accountName}>
                    {accountName}
                  </span>
                  {current ? (
                    <Badge variant="default" className="ms-auto">
                      {t("current")}
                    </Badge>
                  ) : null}
                </span>
                {account.email ? (
                  <span className="truncate text-xs text-muted-foreground">{account.email}</span>
                ) : null}
                <TypeBadge account={account} />
              </span>
            </DropdownMenuItem>
          );
        })}
        <DropdownMenuSeparator />
        <DropdownMenuItem
          onSelect={() => {
            window.location.assign(`/${locale}/login/`);
          }}
        >
          <UserPlus aria-hidden />
          {t("addAccount")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
