"use client";

import type { BranchRow } from "@kelto/contract";
import { Ellipsis, KeyRound, Trash2, UserRound } from "lucide-react";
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

export interface BranchRowActions {
  viewProfile(branch: BranchRow): void;
  changePin(branch: BranchRow): void;
  remove(branch: BranchRow): void;
}

/** The menu at the end of a branch's row. Its clicks never reach the row. */
export function BranchRowMenu({
  branch,
  actions,
}: {
  branch: BranchRow;
  actions: RefObject<BranchRowActions>;
}) {
  const t = useTranslations("schools");
  const run = (action: keyof BranchRowActions) => () => actions.current[action](branch);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          className="size-8"
          aria-label={t("actionsFor", { name: branch.name })}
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
        <DropdownMenuItem onSelect={run("changePin")}>
          <KeyRound aria-hidden />
          {t("changePin")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem variant="destructive" onSelect={run("remove")}>
          <Trash2 aria-hidden />
          {t("deleteBranch")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
