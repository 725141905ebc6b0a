"use client";

import { Copy, Ellipsis, Eye, Pencil, Trash2, UserPlus } from "lucide-react";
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
import type { ClassRow } from "./use-classes-list";

export interface ClassRowActions {
  viewDetails(row: ClassRow): void;
  duplicate(row: ClassRow): void;
  edit(row: ClassRow): void;
  addStudent(row: ClassRow): void;
  remove(row: ClassRow): void;
}

/** The menu at the end of a class's row. Its clicks never reach the row. */
export function ClassRowMenu({ row, actions }: { row: ClassRow; actions: RefObject<ClassRowActions> }) {
  const t = useTranslations("classes.menu");
  const run = (action: keyof ClassRowActions) => () => actions.current[action](row);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          className="size-8"
          aria-label={t("actionsFor", { name: row.title })}
          onClick={(event) => event.stopPropagation()}
        >
          <Ellipsis aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" onClick={(event) => event.stopPropagation()}>
        <DropdownMenuItem onSelect={run("viewDetails")}>
          <Eye aria-hidden />
          {t("viewDetails")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={run("duplicate")}>
          <Copy aria-hidden />
          {t("duplicate")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={run("edit")}>
          <Pencil aria-hidden />
          {t("edit")}
        </DropdownMenuItem>
        <DropdownMenuItem onSelect={run("addStudent")}>
          <UserPlus aria-hidden />
          {t("addStudent")}
        </DropdownMenuItem>
        <DropdownMenuSeparator />
        <DropdownMenuItem variant="destructive" onSelect={run("remove")}>
          <Trash2 aria-hidden />
          {t("delete")}
        </DropdownMenuItem>
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
