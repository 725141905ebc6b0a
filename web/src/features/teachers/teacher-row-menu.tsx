"use client";

import type { TeacherRow } from "@kelto/contract";
import { CreditCard, Ellipsis, HandCoins, MessageSquare, Trash2, UserMinus, UserRound } from "lucide-react";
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

export interface TeacherRowActions {
  viewProfile(teacher: TeacherRow): void;
  previewCard(teacher: TeacherRow): void;
  createPayment(teacher: TeacherRow): void;
  contact(teacher: TeacherRow): void;
  remove(teacher: TeacherRow): void;
  fire(teacher: TeacherRow): void;
}

/** The menu at the end of a teacher's row. Its clicks never reach the row. */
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
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          className="size-8"
          aria-label={t("menu.actionsFor", { name: fullName })}
          onClick={(event) => event.stopPropagation()}
        >
          <Ellipsis aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" onClick={(event) => event.stopPropagation()}>
        <DropdownMenuItem onSelect={run("viewProfile")}>
          <UserRound aria-hidden />
          {t("menu.viewProfile")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem onSelect={run("previewCard")}>
          <CreditCard aria-hidden />
          {t("menu.generateNewCard")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={run("createPayment")}>
          <HandCoins aria-hidden />
          {t("menu.createPayment")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={run("contact")}>
          <MessageSquare aria-hidden />
          {t("menu.contact")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem variant="destructive" onSelect={run("remove")}>
          <Trash2 aria-hidden />
          {t("removal.deleteTitle")}
        </DropdownMenuItem>
        <DropdownMenuItem
          className="text-warning focus:bg-warning-soft [&_svg]:text-warning!"
          onSelect={run("fire")}
        >
          <UserMinus aria-hidden />
          {t("removal.fireTitle")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
