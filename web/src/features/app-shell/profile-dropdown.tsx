"use client";

import { BadgeCheck, ChevronDown, LifeBuoy, LogOut, Settings, UserPlus, UserRound } from "lucide-react";
import Link from "next/link";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuLabel,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from "@/components/ui/dropdown-menu";
import { UpdateLine } from "@/features/app-update";
import { logout } from "@/features/auth";
import { usePinLock } from "@/features/pin-lock";
import { AppConfig, helpCentreUrl } from "@/lib/app-config";
import { openAddress } from "@/lib/safe-address";
import { onSessionChange, readSession, type SessionRecord } from "@/lib/session";
import { fullName, initialOf } from "./account-names";

/** The signed-in user's menu at the end of the header. */
export function ProfileDropdown() {
  const t = useTranslations("profileDropdown");
  const locale = useLocale();
  const { isUnlocked } = usePinLock();
  // Drawn only once the guard has found a stored session in the window: read as it is first drawn.
  const [session, setSession] = useState<SessionRecord | null>(readSession);

  useEffect(() => onSessionChange(() => setSession(readSession())), []);

  const name = fullName(session) ?? t("user");
  const avatar = (size: string) => (
    <Avatar src={session?.profilePicture} alt={name} fallback={initialOf(session)} className={size} />
  );

  return (
    <DropdownMenu>
      <DropdownMenuTrigger
        aria-label={t("openMenu")}
        className="flex items-center gap-1 rounded-full p-0.5 outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring"
      >
        {avatar("size-8")}
        <ChevronDown className="size-4 text-muted-foreground" aria-hidden />
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" className="w-64">
        <DropdownMenuLabel className="flex items-center gap-3 py-2 font-normal text-foreground">
          <span className="relative">
            {avatar("size-10")}
            <BadgeCheck
              className="absolute -end-1 -bottom-1 size-4 rounded-full bg-popover text-primary"
              aria-label={t("verified")}
            />
          </span>
          <span className="flex min-w-0 flex-1 flex-col gap-0.5">
            <span dir="auto" className="max-w-full self-start truncate text-sm font-semibold" title={name}>
              {name}
            </span>
            {session?.username ? (
              <span className="truncate text-xs text-muted-foreground">@{session.username}</span>
            ) : null}
            <Badge variant={isUnlocked ? "default" : "secondary"}>
              {isUnlocked ? t("admin") : t("standard")}
            </Badge>
          </span>
        </DropdownMenuLabel>
        <DropdownMenuSeparator />
        <DropdownMenuItem asChild>
          <Link href={`/${locale}/u/profile/`}>
            <UserRound aria-hidden />
            {t("profile")}
          </Link>
        </DropdownMenuItem>
        <DropdownMenuItem asChild>
          <Link href={`/${locale}/u/settings/`}>
            <Settings aria-hidden />
            {t("settings")}
          </Link>
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem onSelect={() => window.location.assign(`/${locale}/login/`)}>
          <UserPlus aria-hidden />
          {t("addAccount")}
        </DropdownMenuItem>
        <DropdownMenuItem variant="destructive" onSelect={() => void logout()}>
          <LogOut aria-hidden />
          {t("logout")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem onSelect={() => void openAddress(helpCentreUrl)}>
          <LifeBuoy aria-hidden />
          {t("helpCenter")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <p className="px-2 pt-1 pb-1.5 text-xs text-muted-foreground">
          v.{AppConfig.version} · {t("Kelto platform")}
        </p>
        <UpdateLine />
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
