"use client";

import type { BranchRow } from "@kelto/contract";
import { KeyRound, Trash2, UserRound } from "lucide-react";
import { useTranslations } from "next-intl";
import type { RefObject } from "react";
import { RowMenu } from "@/components/list";

export interface BranchRowActions {
  viewProfile(branch: BranchRow): void;
  changePin(branch: BranchRow): void;
  remove(branch: BranchRow): void;
}

/** The menu at the end of a branch's row. */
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
    <RowMenu
      label={t("actionsFor", { name: branch.name })}
      sections={[
        [
          { label: t("viewProfile"), icon: UserRound, onSelect: run("viewProfile") },
          { label: t("changePin"), icon: KeyRound, onSelect: run("changePin") },
        ],
        [{ label: t("deleteBranch"), icon: Trash2, onSelect: run("remove"), tone: "destructive" }],
      ]}
    />
  );
}
