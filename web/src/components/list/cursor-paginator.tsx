"use client";

import { ChevronLeft, ChevronRight } from "lucide-react";
import { useTranslations } from "next-intl";
import { Button } from "@/components/ui/button";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import { cn } from "@/lib/class-names";
import { paginatorLayout } from "./paginator-pages";

export const pageSizes = [5, 10, 15, 20, 50] as const;

export interface CursorPaginatorProps {
  pageSize?: number;
  total?: number;
  done?: boolean;
  currentPage?: number;
  discovered?: number;
  onPageChange: (page: number) => void;
  onPageSizeChange: (pageSize: number) => void;
}

/** Page buttons for a list read page by page through cursors. */
export function CursorPaginator({
  pageSize = 15,
  total,
  done = false,
  currentPage = 1,
  discovered = 1,
  onPageChange,
  onPageSizeChange,
}: CursorPaginatorProps) {
  const t = useTranslations("listsTable");
  const layout = paginatorLayout({ pageSize, total, done, currentPage, discovered });
  const label =
    layout.pageCount === null
      ? t("page", { page: currentPage })
      : t("pageOf", { page: currentPage, pages: layout.pageCount });

  return (
    <nav aria-label={t("pagination")} className="flex flex-wrap items-center justify-between gap-3 text-sm">
      <p className="text-muted-foreground" aria-live="polite">
        {label}
      </p>
      <div className="flex items-center gap-1">
        <Button
          variant="outline"
          size="icon"
          className="size-8"
          aria-label={t("previous")}
          disabled={!layout.canPrevious}
          onClick={() => onPageChange(currentPage - 1)}
        >
          <ChevronLeft className="rtl:rotate-180" aria-hidden />
        </Button>
        {layout.buttons.map((button) =>
          button.kind === "gap" ? (
            // A list has at most one gap, between the next page and the last.
            <Button
              key="gap"
              variant="ghost"
              size="icon"
              className="size-8"
              disabled
              aria-label={t("morePages")}
            >
              ...
            </Button>
          ) : (
            <Button
              key={button.page}
              variant={button.page === currentPage ? "default" : "ghost"}
              size="icon"
              className={cn("size-8 tabular-nums")}
              aria-current={button.page === currentPage ? "page" : undefined}
              disabled={button.disabled}
              onClick={() => onPageChange(button.page)}
            >
              {button.page}
            </Button>
          ),
        )}
        <Button
          variant="outline"
          size="icon"
          className="size-8"
          aria-label={t("next")}
          disabled={!layout.canNext}
          onClick={() => onPageChange(currentPage + 1)}
        >
          <ChevronRight className="rtl:rotate-180" aria-hidden />
        </Button>
      </div>
      <Select value={String(pageSize)} onValueChange={(value) => onPageSizeChange(Number(value))}>
        <SelectTrigger className="h-8 w-auto" aria-label={t("perPage", { count: pageSize })}>
          <SelectValue />
        </SelectTrigger>
        <SelectContent>
          {pageSizes.map((size) => (
            <SelectItem key={size} value={String(size)}>
              {t("perPage", { count: size })}
            </SelectItem>
          ))}
        </SelectContent>
      </Select>
    </nav>
  );
}
