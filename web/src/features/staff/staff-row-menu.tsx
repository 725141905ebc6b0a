"use client";

import type { StaffRow } from "@kelto/contract";
import { HandCoins, Trash2, UserRound } from "lucide-react";
import { useTranslations } from "next-intl";
import type { RefObject } from "react";
import { RowMenu } from "@/components/list";

export interface StaffRowActions {
  viewProfile(member: StaffRow): void;
  createPayment(member: StaffRow): void;
  remove(member: StaffRow): void;
}

/** The menu at the end of a member's row. */
export function StaffRowMenu({ member, actions }: { member: StaffRow; actions: RefObject<StaffRowActions> }) {
  const t = useTranslations("staff");
  const run = (action: keyof StaffRowActions) => () => actions.current[action](member);
  return (
    <RowMenu
      label={t("actionsFor", { name: `${member.name} ${member.last}`.trim() })}
      sections={[
        [
          { label: t("viewProfile"), icon: UserRound, onSelect: run("viewProfile") },
          { label: t("createPayment"), icon: HandCoins, onSelect: run("createPayment") },
        ],
        [{ label: t("deleteStaff"), icon: Trash2, onSelect: run("remove"), tone: "destructive" }],
      ]}
    />
  );
}
