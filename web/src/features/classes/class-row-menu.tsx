"use client";

import { Copy, Eye, Pencil, Trash2, UserPlus } from "lucide-react";
import { useTranslations } from "next-intl";
import type { RefObject } from "react";
import { RowMenu } from "@/components/list";
import type { ClassRow } from "./use-classes-list";

export interface ClassRowActions {
  viewDetails(row: ClassRow): void;
  duplicate(row: ClassRow): void;
  edit(row: ClassRow): void;
  addStudent(row: ClassRow): void;
  remove(row: ClassRow): void;
}

/** The menu at the end of a class's row. */
export function ClassRowMenu({ row, actions }: { row: ClassRow; actions: RefObject<ClassRowActions> }) {
  const t = useTranslations("classes.menu");
  const run = (action: keyof ClassRowActions) => () => actions.current[action](row);
  return (
    <RowMenu
      label={t("actionsFor", { name: row.title })}
      sections={[
        [
          { label: t("viewDetails"), icon: Eye, onSelect: run("viewDetails") },
          { label: t("duplicate"), icon: Copy, onSelect: run("duplicate") },
          { label: t("edit"), icon: Pencil, onSelect: run("edit") },
          { label: t("addStudent"), icon: UserPlus, onSelect: run("addStudent") },
        ],
        [{ label: t("delete"), icon: Trash2, onSelect: run("remove"), tone: "destructive" }],
      ]}
    />
  );
}
