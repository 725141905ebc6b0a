"use client";

import type { ParentRow } from "@kelto/contract";
import { CreditCard, Link2, MessageSquare, Trash2, UserRound } from "lucide-react";
import { useTranslations } from "next-intl";
import type { RefObject } from "react";
import { RowMenu } from "@/components/list";

export interface ParentRowActions {
  viewProfile(parent: ParentRow): void;
  printCard(parent: ParentRow): void;
  linkChild(parent: ParentRow): void;
  contact(parent: ParentRow): void;
  remove(parent: ParentRow): void;
}

/** The menu at the end of a parent's row. */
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
    <RowMenu
      label={t("actionsFor", { name: fullName })}
      sections={[
        [
          { label: t("viewProfile"), icon: UserRound, onSelect: run("viewProfile") },
          { label: t("printCard"), icon: CreditCard, onSelect: run("printCard") },
          { label: t("linkChild"), icon: Link2, onSelect: run("linkChild") },
          { label: t("contact"), icon: MessageSquare, onSelect: run("contact") },
        ],
        [{ label: t("deleteParent"), icon: Trash2, onSelect: run("remove"), tone: "destructive" }],
      ]}
    />
  );
}
