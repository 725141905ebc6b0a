"use client";

import { X } from "lucide-react";
import { useTranslations } from "next-intl";
import { Button } from "@/components/ui/button";

export interface ActiveFilter {
  type: string;
  value: string;
}

export interface ActiveFiltersBarProps {
  filters: readonly ActiveFilter[];
  translate: (filter: ActiveFilter) => string;
  onRemove: (type: string, value: string) => void;
  onClearAll: () => void;
}

/** The filters a list is narrowed by, each with its dismiss button. */
export function ActiveFiltersBar({ filters, translate, onRemove, onClearAll }: ActiveFiltersBarProps) {
  const t = useTranslations("listsTable");
  if (filters.length === 0) return null;
  return (
    <div className="flex flex-wrap items-center gap-2 text-sm">
      <span className="text-muted-foreground">{t("activeFilters")}:</span>
      {filters.map((filter) => {
        const label = translate(filter);
        return (
          <span
            key={`${filter.type}:${filter.value}`}
            className="inline-flex items-center gap-1 rounded-full bg-primary-soft py-0.5 ps-2.5 pe-1 text-xs font-medium text-primary"
          >
            {label}
            <button
              type="button"
              aria-label={t("removeFilter", { value: label })}
              onClick={() => onRemove(filter.type, filter.value)}
              className="rounded-full p-0.5 hover:bg-primary-soft-stronger focus-visible:outline-2 focus-visible:outline-ring"
            >
              <X className="size-3" aria-hidden />
            </button>
          </span>
        );
      })}
      <Button variant="link" size="sm" className="h-auto px-1" onClick={onClearAll}>
        {t("clearAll")}
      </Button>
    </div>
  );
}
