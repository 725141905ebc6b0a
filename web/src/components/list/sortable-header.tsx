"use client";

import type { Column, RowData } from "@tanstack/react-table";
import { ArrowDown, ArrowUp, ArrowUpDown } from "lucide-react";
import { useTranslations } from "next-intl";
import type { ListTableFeatures } from "./list-table-features";

/** A column label whose button sorts ascending, or descending when it already is ascending. */
export function SortableHeader<Row extends RowData, Value>({
  column,
  label,
}: {
  column: Column<ListTableFeatures, Row, Value>;
  label: string;
}) {
  const t = useTranslations("listsTable");
  const sorted = column.getIsSorted();
  const Icon = sorted === "asc" ? ArrowUp : sorted === "desc" ? ArrowDown : ArrowUpDown;
  const state =
    sorted === "asc" ? t("sortAscending") : sorted === "desc" ? t("sortDescending") : t("unsorted");
  return (
    <button
      type="button"
      onClick={() => column.toggleSorting(sorted === "asc")}
      className="-ms-2 inline-flex items-center gap-1 rounded-md px-2 py-1 hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring"
      aria-label={`${t("sortColumn", { column: label })} (${state})`}
    >
      {label}
      <Icon className="size-3.5 text-muted-foreground" aria-hidden />
    </button>
  );
}
