"use client";

import type { TeacherRow } from "@kelto/contract";
import { CreditCard, HandCoins, MessageSquare, Trash2, UserMinus, UserRound } from "lucide-react";
import { useTranslations } from "next-intl";
import type { RefObject } from "react";
import { RowMenu } from "@/components/list";

export interface TeacherRowActions {
  viewProfile(teacher: TeacherRow): void;
  previewCard(teacher: TeacherRow): void;
  createPayment(teacher: TeacherRow): void;
  contact(teacher: TeacherRow): void;
  remove(teacher: TeacherRow): void;
  fire(teacher: TeacherRow): void;
}

/** The menu at the end of a teacher's row. */
export function TeacherRowMenu({
  teacher,
  actions,
}: {
  teacher: TeacherRow;
  /** Read when an item is chosen, so a menu built earlier calls the page's current actions. */
  actions: RefObject<TeacherRowActions>;
}) {
  const t = useTranslations("teachers");
  const fullName = `${teacher.name} ${teacher.last}`.trim();
  const run = (action: keyof TeacherRowActions) => () => actions.current[action](teacher);
  return (
    <RowMenu
      label={t("menu.actionsFor", { name: fullName })}
      sections={[
        [{ label: t("menu.viewProfile"), icon: UserRound, onSelect: run("viewProfile") }],
        [
          { label: t("menu.generateNewCard"), icon: CreditCard, onSelect: run("previewCard") },
          { label: t("menu.createPayment"), icon: HandCoins, onSelect: run("createPayment") },
          { label: t("menu.contact"), icon: MessageSquare, onSelect: run("contact") },
        ],
        [
          { label: t("removal.deleteTitle"), icon: Trash2, onSelect: run("remove"), tone: "destructive" },
          { label: t("removal.fireTitle"), icon: UserMinus, onSelect: run("fire"), tone: "warning" },
        ],
      ]}
    />
  );
}
