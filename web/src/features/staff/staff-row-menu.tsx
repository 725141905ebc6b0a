"use client";

import type { StaffRow } from "@kelto/contract";
import { Ellipsis, HandCoins, Trash2, UserRound } from "lucide-react";
import { useTranslations } from "next-intl";
import type { RefObject } from "react";
import { Button } from "@/components/ui/button";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from "@/components/ui/dropdown-menu";

export interface StaffRowActions {
  viewProfile(member: StaffRow): void;
  createPayment(member: StaffRow): void;
  remove(member: StaffRow): void;
}

/** The menu at the end of a member's row. Its clicks never reach the row. */
export function StaffRowMenu({ member, actions }: { member: StaffRow; actions: RefObject<StaffRowActions> }) {
  const t = useTranslations("staff");
  const run = (action: keyof StaffRowActions) => () => actions.current[action](member);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          className="size-8"
          aria-label={t("actionsFor", { name: `${member.name} ${member.last}`.trim() })}
          onClick={(event) => event.stopPropagation()}
        >
          <Ellipsis aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" onClick={(event) => event.stopPropagation()}>
        <DropdownMenuItem onSelect={run("viewProfile")}>
          <UserRound aria-hidden />
          {t("viewProfile")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={run("createPayment")}>
          <HandCoins aria-hidden />
          {t("createPayment")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem variant="destructive" onSelect={run("remove")}>
          <Trash2 aria-hidden />
          {t("deleteStaff")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
