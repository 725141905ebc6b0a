"use client";

import type { ParentRow } from "@kelto/contract";
import { CreditCard, Ellipsis, Link2, MessageSquare, Trash2, UserRound } from "lucide-react";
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

export interface ParentRowActions {
  viewProfile(parent: ParentRow): void;
  printCard(parent: ParentRow): void;
  linkChild(parent: ParentRow): void;
  contact(parent: ParentRow): void;
  remove(parent: ParentRow): void;
}

/** The menu at the end of a parent's row. Its clicks never reach the row. */
export function ParentRowMenu({
  parent,
  actions,
}: {
  parent: ParentRow;
  /** Read when an item is chosen, so a menu built earlier calls the page's current actions. */
  actions: RefObject<ParentRowActions>;
}) {
  const t = useTranslations("parents");
  const fullName = `${parent.name} ${parent.last}`.trim();
  const run = (action: keyof ParentRowActions) => () => actions.current[action](parent);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          className="size-8"
          aria-label={t("actionsFor", { name: fullName })}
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
        <DropdownMenuItem onSelect={run("printCard")}>
          <CreditCard aria-hidden />
          {t("printCard")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={run("linkChild")}>
          <Link2 aria-hidden />
          {t("linkChild")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={run("contact")}>
          <MessageSquare aria-hidden />
          {t("contact")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem variant="destructive" onSelect={run("remove")}>
          <Trash2 aria-hidden />
          {t("deleteParent")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
