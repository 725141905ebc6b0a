"use client";

import type { MarkListRow } from "@kelto/contract";
import { CalendarDays, Eye, Pencil, Trash2 } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useMemo } from "react";
import { type ListColumn, ListTable, listColumns, RowMenu } from "@/components/list";
import { Badge } from "@/components/ui/badge";
import { markDate } from "./mark-date";
import { figureText, markTypeOf } from "./mark-rules";

export type MarkRowActions = {
  view: (row: MarkListRow) => void;
  edit: (row: MarkListRow) => void;
  remove: (row: MarkListRow) => void;
  viewEvent: (row: MarkListRow) => void;
};

const column = listColumns<MarkListRow>();
/** The classroom's marks of the semester; a row opens its drawer. */
export function MarksList({
  rows,
  loading,
  actions,
}: {
  rows: readonly MarkListRow[];
  loading: boolean;
  actions: MarkRowActions;
}) {
  const t = useTranslations("classMarks");
  const locale = useLocale();
  const columns = useMemo<ListColumn<MarkListRow>[]>(
    () => [
      column.accessor((row) => row.mark.title || t("untitledMark"), {
        id: "title",
        header: t("markTitle"),
        cell: ({ getValue }) => <span className="font-medium [unicode-bidi:plaintext]">{getValue()}</span>,
      }),
      column.accessor((row) => t(`types.${markTypeOf(row.mark.type)}`), {
        id: "type",
        header: t("type"),
        cell: ({ getValue }) => <Badge variant="secondary">{getValue()}</Badge>,
      }),
      column.accessor((row) => figureText(row.mark.coefficient), {
        id: "coefficient",
        header: t("coefficient"),
      }),
      column.accessor((row) => figureText(row.mark.maxValue), { id: "maxValue", header: t("maxMark") }),
      column.display({
        id: "statistics",
        header: t("statistics"),
        cell: ({ row }) => {
          const stats = row.original.stats;
          return (
            <span className="text-xs text-muted-foreground tabular-nums">
              {t("avg")}: {figureText(stats?.avg, 2)} · {t("max")}: {figureText(stats?.max)} · {t("min")}:{" "}
              {figureText(stats?.min)}
            </span>
          );
        },
      }),
      column.accessor((row) => markDate(row.date, locale) || "—", { id: "date", header: t("date") }),
      column.display({
        id: "menu",
        header: () => <span className="sr-only">{t("rowActions")}</span>,
        cell: ({ row }) => <MarkRowMenu row={row.original} actions={actions} />,
      }),
    ],
    [t, locale, actions],
  );
  return (
    <ListTable
      rows={rows}
      columns={columns}
      getRowId={(row) => row._id}
      segments={[]}
      showSearch={false}
      showFilter={false}
      showSort={false}
      showSelectColumn={false}
      loading={loading}
      onRowClick={actions.view}
    />
  );
}

function MarkRowMenu({ row, actions }: { row: MarkListRow; actions: MarkRowActions }) {
  const t = useTranslations("classMarks");
  const title = row.mark.title || t("untitledMark");
  return (
    <RowMenu
      label={`${t("rowActions")}: ${title}`}
      sections={[
        [
          { label: t("viewDetails"), icon: Eye, onSelect: () => actions.view(row) },
          { label: t("editMark"), icon: Pencil, onSelect: () => actions.edit(row) },
          row.event != null && {
            label: t("viewEvent"),
            icon: CalendarDays,
            onSelect: () => actions.viewEvent(row),
          },
        ],
        [{ label: t("deleteMark"), icon: Trash2, onSelect: () => actions.remove(row), tone: "destructive" }],
      ]}
    />
  );
}
