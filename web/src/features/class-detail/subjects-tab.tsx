"use client";

import { deleteGroupSubject, type GroupSubject, getGroupSubjects } from "@kelto/contract";
import { Eye, Pencil, Plus, Trash2 } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useCallback, useEffect, useMemo, useState } from "react";
import { type ListColumn, ListTable, listColumns, RowMenu } from "@/components/list";
import {
  AlertDialog,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "@/components/ui/alert-dialog";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { loadPage, localePath, useOperation } from "@/lib/request";
import { SubjectDialog } from "./subject-dialog";
import { weekDayOf } from "./unit-facts";

const column = listColumns<GroupSubject>();

// The browser's short forms, with Latin digits in Arabic as for amounts.
const dateLocales: Record<string, string> = { en: "en-US", fr: "fr-DZ", ar: "ar-DZ" };

export const subjectPath = (id: string) =>
  localePath(`/u/classes/class/?${new URLSearchParams({ _id: id, type: "classroom" }).toString()}`);

/** A group's subjects with their teachers and timetables; each can be opened, changed or removed. */
export function SubjectsTab({ groupId }: { groupId: string }) {
  const t = useTranslations("classDetail.subjects");
  const locale = useLocale();
  const [subjects, setSubjects] = useState<GroupSubject[]>([]);
  const [loading, setLoading] = useState(true);
  const [editing, setEditing] = useState<{ open: boolean; subject: GroupSubject | undefined }>({
    open: false,
    subject: undefined,
  });
  const [removing, setRemoving] = useState<GroupSubject | null>(null);
  const { mutate: read } = useOperation(getGroupSubjects, { alert: false });
  const removal = useOperation(deleteGroupSubject, { alert: { successText: t("subjectDeleted") } });

  const reload = useCallback(() => {
    setLoading(true);
    read(
      { groupId },
      {
        onSuccess: ({ reply, succeeded }) => {
          // A failed read leaves the table as it was.
          if (succeeded && Array.isArray(reply.payload)) setSubjects(reply.payload);
        },
        onSettled: () => setLoading(false),
      },
    );
  }, [groupId, read]);
  useEffect(reload, [reload]);

  const columns = useMemo((): ListColumn<GroupSubject>[] => {
    const day = (value: string) => {
      const known = weekDayOf(value);
      return known === undefined ? value : t(`days.${known}`);
    };
    return [
      column.display({
        id: "title",
        header: t("subjectName"),
        cell: ({ row: { original } }) => <span className="font-medium">{original.title}</span>,
      }),
      column.display({
        id: "teacher",
        header: t("teacher"),
        cell: ({ row: { original } }) =>
          original.teacher ? `${original.teacher.name} ${original.teacher.last}`.trim() : "—",
      }),
      column.display({
        id: "schedule",
        header: t("schedule"),
        cell: ({ row: { original } }) => {
          const sessions = original.schedule ?? [];
          if (sessions.length === 0) return <Badge variant="secondary">{t("noSchedule")}</Badge>;
          return (
            <div className="flex flex-col items-start gap-1">
              <Badge variant="success">{t("scheduleSet")}</Badge>
              <span className="text-xs text-muted-foreground">
                {sessions
                  .map((session) => `${day(session.day)} ${session.startTime}–${session.endTime}`)
                  .join(", ")}
              </span>
            </div>
          );
        },
      }),
      column.display({
        id: "nextClass",
        header: t("nextClass"),
        cell: ({ row: { original } }) => {
          const event = original.event;
          if (!event) return "—";
          const when = new Date(event.date).toLocaleString(dateLocales[locale] ?? "en-US", {
            month: "short",
            day: "numeric",
            hour: "2-digit",
            minute: "2-digit",
          });
          return (
            <span className="flex flex-wrap items-center gap-2">
              <span className="tabular-nums">{when}</span>
              {event.isOnline ? <Badge variant="secondary">{t("online")}</Badge> : null}
            </span>
          );
        },
      }),
      column.display({
        id: "coefficient",
        header: t("coefficient"),
        cell: ({ row: { original } }) => <span className="tabular-nums">{original.coefficient ?? "—"}</span>,
      }),
      column.display({
        id: "actions",
        header: () => <span className="sr-only">{t("actions")}</span>,
        cell: ({ row: { original } }) => (
          <div className="text-end">
            <RowMenu
              label={t("actionsFor", { name: original.title })}
              sections={[
                [
                  { label: t("viewDetails"), icon: Eye, onSelect: () => loadPage(subjectPath(original._id)) },
                  {
                    label: t("edit"),
                    icon: Pencil,
                    onSelect: () => setEditing({ open: true, subject: original }),
                  },
                  {
                    label: t("delete"),
                    icon: Trash2,
                    onSelect: () => setRemoving(original),
                    tone: "destructive",
                  },
                ],
              ]}
            />
          </div>
        ),
      }),
    ];
  }, [t, locale]);

  return (
    <div className="flex flex-col gap-4">
      <div className="flex justify-end">
        <Button onClick={() => setEditing({ open: true, subject: undefined })}>
          <Plus aria-hidden />
          {t("addSubject")}
        </Button>
      </div>
      <ListTable
        rows={subjects}
        columns={columns}
        getRowId={(subject) => subject._id}
        segments={[]}
        showSearch={false}
        showFilter={false}
        showSort={false}
        showRefresh={false}
        showSelectColumn={false}
        loading={loading && subjects.length === 0}
        onRowClick={(subject) => loadPage(subjectPath(subject._id))}
      />
      <SubjectDialog
        open={editing.open}
        groupId={groupId}
        subject={editing.subject}
        onOpenChange={(open) => setEditing((held) => ({ ...held, open }))}
        onSaved={reload}
      />
      <AlertDialog
        open={removing !== null}
        onOpenChange={(open) => {
          if (!open && !removal.isPending) setRemoving(null);
        }}
      >
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{t("deleteSubject")}</AlertDialogTitle>
            <AlertDialogDescription>{t("deleteDescription")}</AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel disabled={removal.isPending}>{t("cancel")}</AlertDialogCancel>
            <Button
              variant="destructive"
              disabled={removal.isPending}
              onClick={() => {
                if (removing === null) return;
                removal.mutate(
                  { classroomId: removing._id, groupId },
                  {
                    onSuccess: ({ succeeded }) => {
                      if (!succeeded) return;
                      setRemoving(null);
                      reload();
                    },
                  },
                );
              }}
            >
              {t("delete")}
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </div>
  );
}
