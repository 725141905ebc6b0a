"use client";

import {
  type ClassroomSheetRow,
  type GroupSheetRow,
  getClassroomMarksSheet,
  getGroupStudentsClassroomSheet,
  type MarkResult,
} from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
import { useOperation } from "@/lib/request";
import { type SheetColumn, studentName, subjectColumns, typeColumns } from "./mark-rules";

const pageSize = 25;

/** A sheet row as the table and the printout show it, whatever sheet it came from. */
export type SheetRow = {
  key: string;
  name: string;
  cells: Record<string, MarkResult | undefined>;
  total: MarkResult | undefined;
};

export type SheetSource =
  { kind: "group"; groupId: string; keyword: string } | { kind: "classroom"; classroomId: string };

type Page = { students?: unknown[]; cursor?: string | null; isDone?: boolean; semestersNumber?: number };

export type MarksSheet = {
  rows: SheetRow[];
  columns: SheetColumn[];
  isDone: boolean;
  /** No success yet since the last fresh read. */
  loading: boolean;
  loadingMore: boolean;
  failed: boolean;
  semestersNumber: number | undefined;
  reload: () => void;
  loadMore: () => void;
};

/**
 * A sheet read 25 rows at a time. The first page fixes the result columns; later pages fill only
 * those. A new semester or search reads it again from the top, as does showing it again (`active`).
 */
export function useMarksSheet(source: SheetSource, semester: number, active = true): MarksSheet {
  const t = useTranslations("classMarks");
  const groupSheet = useOperation(getGroupStudentsClassroomSheet, { alert: false });
  const classroomSheet = useOperation(getClassroomMarksSheet, { alert: false });
  const readGroup = groupSheet.mutate;
  const readClassroom = classroomSheet.mutate;
  const [rows, setRows] = useState<SheetRow[]>([]);
  const [columns, setColumns] = useState<SheetColumn[]>([]);
  const [cursor, setCursor] = useState<string | null>(null);
  const [isDone, setIsDone] = useState(true);
  const [loading, setLoading] = useState(true);
  const [loadingMore, setLoadingMore] = useState(false);
  const [failed, setFailed] = useState(false);
  const [semestersNumber, setSemestersNumber] = useState<number | undefined>();
  const ticket = useRef(0);
  const keys = useRef(0);
  const typeText = useRef(t);
  typeText.current = t;

  const unitId = source.kind === "group" ? source.groupId : source.classroomId;
  const keyword = source.kind === "group" ? source.keyword : "";
  const kind = source.kind;

  const read = useCallback(
    (from: string | null) => {
      const mine = from === null ? ++ticket.current : ticket.current;
      const pagination = { numItems: pageSize, cursor: from };
      const settle = (succeeded: boolean, page: Page | undefined) => {
        if (mine !== ticket.current) return;
        setLoadingMore(false);
        if (!succeeded || page === undefined) {
          // Only a success ends the first read; what is already shown stays.
          if (from === null) setFailed(true);
          return;
        }
        const students = page.students ?? [];
        const fresh = students.map((entry) => sheetRow(kind, entry, () => `row-${++keys.current}`));
        if (from === null) {
          setColumns(
            kind === "group"
              ? subjectColumns(students as GroupSheetRow[])
              : typeColumns(students as ClassroomSheetRow[], (type) => typeText.current(`types.${type}`)),
          );
          setRows(fresh);
        } else {
          setRows((before) => [...before, ...fresh]);
        }
        setCursor(page.cursor ?? null);
        setIsDone(page.isDone !== false);
        if (page.semestersNumber !== undefined) setSemestersNumber(page.semestersNumber);
        setLoading(false);
        setFailed(false);
      };
      const handlers = {
        onSuccess: ({ reply, succeeded }: { reply: { payload?: Page }; succeeded: boolean }) =>
          settle(succeeded, reply.payload),
        onError: () => settle(false, undefined),
      };
      if (from === null) {
        setRows([]);
        setLoading(true);
        setFailed(false);
      } else {
        setLoadingMore(true);
      }
      if (kind === "group") {
        readGroup(
          { groupId: unitId, semester, ...(keyword.trim() === "" ? {} : { keyword }), pagination },
          handlers,
        );
      } else {
        readClassroom({ classroomId: unitId, semester, pagination }, handlers);
      }
    },
    [kind, unitId, keyword, semester, readGroup, readClassroom],
  );

  // Read when the sheet is shown, and again for each semester or search while it is.
  useEffect(() => {
    if (active) read(null);
  }, [read, active]);

  return {
    rows,
    columns,
    isDone,
    loading,
    loadingMore,
    failed,
    semestersNumber,
    reload: () => read(null),
    loadMore: () => {
      if (!loadingMore && !isDone) read(cursor);
    },
  };
}

function sheetRow(kind: SheetSource["kind"], entry: unknown, newKey: () => string): SheetRow {
  if (kind === "group") {
    const row = entry as GroupSheetRow;
    return {
      key: row.student?._id ?? newKey(),
      name: studentName(row.student),
      cells: Object.fromEntries(Object.entries(row.classrooms ?? {}).map(([id, cell]) => [id, cell.value])),
      total: row.total,
    };
  }
  const row = entry as ClassroomSheetRow;
  return {
    key: row.student?._id ?? newKey(),
    name: studentName(row.student),
    cells: Object.fromEntries(Object.entries(row.grades ?? {}).map(([type, cell]) => [type, cell.value])),
    total: row.total,
  };
}
