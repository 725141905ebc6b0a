"use client";

import { getMarks, type MarkListRow } from "@kelto/contract";
import { Plus, Printer, RefreshCw } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import { Tabs, TabsList, TabsTrigger } from "@/components/ui/tabs";
import { EventDetailsDialog } from "@/features/event-details";
import { cn } from "@/lib/class-names";
import { loadPage, localePath, useOperation } from "@/lib/request";
import { DeleteMarkDialog } from "./delete-mark-dialog";
import { MarkDrawer } from "./mark-drawer";
import { MarkFormDialog, type MarkFormTarget } from "./mark-form-dialog";
import { type DrawerMark, markFormOf, semesterCount } from "./mark-rules";
import { type MarkRowActions, MarksList } from "./marks-list";
import { MarksSheetTable } from "./marks-sheet-table";
import { printSheet } from "./print-sheet";
import { SemesterTabs } from "./semester-tabs";
import { useMarkEvent } from "./use-mark-event";
import { useMarksSheet } from "./use-marks-sheet";
import { useSheetTexts } from "./use-sheet-texts";

type View = "sheet" | "list";

/** A classroom's marks: the sheet of its students against the mark types, and the list of its marks. */
export function ClassroomMarks({
  classroom,
}: {
  classroom: { _id: string; semestersNumber?: number | null; semesters?: readonly unknown[] | null };
}) {
  const t = useTranslations("classMarks");
  const locale = useLocale();
  const texts = useSheetTexts();
  const [semester, setSemester] = useState(1);
  const [view, setView] = useState<View>("sheet");
  const sheet = useMarksSheet({ kind: "classroom", classroomId: classroom._id }, semester, view === "sheet");
  const count = semesterCount(classroom, sheet.semestersNumber);

  const [marks, setMarks] = useState<MarkListRow[]>([]);
  const [listLoading, setListLoading] = useState(true);
  const listing = useOperation(getMarks, { alert: false });
  const readList = listing.mutate;
  const listTicket = useRef(0);
  const loadList = useCallback(() => {
    const mine = ++listTicket.current;
    setListLoading(true);
    readList(
      { classroomId: classroom._id, semester },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (mine !== listTicket.current || !succeeded || reply.payload === undefined) return;
          setMarks(reply.payload.marks ?? []);
          setListLoading(false);
        },
      },
    );
  }, [classroom._id, semester, readList]);
  useEffect(() => {
    if (view !== "list") return;
    setMarks([]);
    loadList();
  }, [view, loadList]);

  const reloadSheet = sheet.reload;
  const refresh = useCallback(
    () => (view === "sheet" ? reloadSheet() : loadList()),
    [view, reloadSheet, loadList],
  );
  const refreshing = view === "sheet" ? sheet.loading && !sheet.failed : listing.isPending;

  const [form, setForm] = useState<{ target: MarkFormTarget; open: boolean }>({
    target: { kind: "create", classroomId: classroom._id },
    open: false,
  });
  const [drawer, setDrawer] = useState<{ mark: DrawerMark | null; open: boolean }>({
    mark: null,
    open: false,
  });
  const [removing, setRemoving] = useState<string | null>(null);
  const markEvent = useMarkEvent();

  const openEvent = markEvent.open;
  const actions = useMemo<MarkRowActions>(
    () => ({
      view: (row) =>
        setDrawer({
          open: true,
          mark: { ...row.mark, event: row.event ?? null, stats: row.stats ?? null, date: row.date ?? null },
        }),
      edit: (row) =>
        setForm({
          open: true,
          target: {
            kind: "edit",
            markId: row._id,
            eventId: row.event ?? null,
            initial: markFormOf(row, semester),
          },
        }),
      remove: (row) => setRemoving(row._id),
      viewEvent: (row) => openEvent(row),
    }),
    [semester, openEvent],
  );

  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <div className="flex flex-wrap items-center gap-2">
          <SemesterTabs count={count} value={semester} onChange={setSemester} />
          <Tabs value={view} onValueChange={(chosen) => setView(chosen as View)}>
            <TabsList>
              <TabsTrigger value="sheet">{t("studentsAndGrades")}</TabsTrigger>
              <TabsTrigger value="list">{t("marksList")}</TabsTrigger>
            </TabsList>
          </Tabs>
        </div>
        <div className="flex flex-wrap items-center gap-2">
          <Button
            onClick={() => setForm({ open: true, target: { kind: "create", classroomId: classroom._id } })}
          >
            <Plus aria-hidden />
            {t("createMark")}
          </Button>
          {view === "sheet" ? (
            <Button
              variant="outline"
              disabled={sheet.rows.length === 0}
              onClick={() =>
                printSheet({
                  title: t("marksSheet"),
                  semester,
                  rows: sheet.rows,
                  columns: sheet.columns,
                  texts,
                  locale,
                })
              }
            >
              <Printer aria-hidden />
              {t("print")}
            </Button>
          ) : null}
          <Button
            variant="outline"
            size="icon"
            aria-label={t("refresh")}
            disabled={refreshing}
            onClick={refresh}
          >
            <RefreshCw className={cn(refreshing && "animate-spin")} aria-hidden />
          </Button>
        </div>
      </div>
      {view === "sheet" ? (
        <MarksSheetTable sheet={sheet} countsSubjects={false} />
      ) : (
        <MarksList rows={marks} loading={listLoading} actions={actions} />
      )}
      <MarkFormDialog
        target={form.target}
        semester={semester}
        semesters={count}
        open={form.open}
        onOpenChange={(open) => setForm((before) => ({ ...before, open }))}
        onSaved={refresh}
      />
      <DeleteMarkDialog
        markId={removing}
        onOpenChange={(open) => (open ? undefined : setRemoving(null))}
        onDeleted={loadList}
      />
      <MarkDrawer
        mark={drawer.mark}
        open={drawer.open}
        onOpenChange={(open) => setDrawer((before) => ({ ...before, open }))}
      />
      <EventDetailsDialog
        open={markEvent.event !== null}
        onOpenChange={(open) => (open ? undefined : markEvent.close())}
        event={markEvent.event}
        onEdit={() => loadPage(localePath("/u/calendar/"))}
        onCancelled={markEvent.close}
      />
    </div>
  );
}
