"use client";

import { type AttendanceRecord, getAttendanceSheet, type SheetRow, type SheetSession } from "@kelto/contract";
import { useCallback, useEffect, useRef, useState } from "react";
import { useOperation } from "@/lib/request";
import { type Month, monthOf, monthRange, steppedMonth } from "./attendance-month";

export const sheetPageSize = 25;

type Unit = { unitId: string; kind: "classroom" | "group" };

/** The fields of a saved record that its cell shows. */
export function cellOfSaved(cell: AttendanceRecord | undefined, saved: AttendanceRecord): AttendanceRecord {
  return {
    ...cell,
    _id: saved._id ?? saved.id ?? cell?._id ?? null,
    isPresent: saved.isPresent ?? null,
    absenceReason: saved.absenceReason ?? null,
    absenceDecision: saved.absenceDecision ?? null,
    note: saved.note ?? null,
  };
}

/**
 * A unit's month of attendance: the sessions, the students 25 at a time and their records. Every
 * read of a month starts from its first page; a reply for a month no longer shown is dropped.
 */
export function useAttendanceSheet({ unitId, kind }: Unit, now: () => number = Date.now) {
  const [month, setMonth] = useState<Month>(() => monthOf(now()));
  const [sessions, setSessions] = useState<SheetSession[]>([]);
  const [rows, setRows] = useState<SheetRow[]>([]);
  const [cursor, setCursor] = useState<string | null>(null);
  const [isDone, setIsDone] = useState(false);
  const [reading, setReading] = useState<"first" | "more" | null>("first");
  const [failed, setFailed] = useState(false);
  const latest = useRef(0);

  const sheet = useOperation(getAttendanceSheet, { alert: false });
  const ask = sheet.mutateAsync;

  const read = useCallback(
    async (shown: Month, from: string | null) => {
      const asked = ++latest.current;
      setReading(from === null ? "first" : "more");
      const unit = kind === "group" ? { groupId: unitId } : { classroomId: unitId };
      const answer = await ask({
        ...unit,
        ...monthRange(shown),
        pagination: { numItems: sheetPageSize, cursor: from },
      }).then(
        (result) => (result.succeeded ? result.reply.payload : undefined),
        () => undefined,
      );
      if (asked !== latest.current) return;
      setReading(null);
      if (answer === undefined) {
        // The REST client has told the user; the grid keeps what it showed.
        setFailed(true);
        return;
      }
      setFailed(false);
      const page = answer.students ?? [];
      if (from === null) setSessions(answer.events ?? []);
      setRows((shown) => (from === null ? page : [...shown, ...page]));
      setCursor(answer.cursor ?? null);
      setIsDone(answer.isDone ?? true);
    },
    [ask, kind, unitId],
  );

  useEffect(() => {
    setRows([]);
    setSessions([]);
    setCursor(null);
    setIsDone(false);
    void read(month, null);
  }, [month, read]);

  const step = (by: number) => setMonth((shown) => steppedMonth(shown, by));

  /** A record saved in the drawer: the cell of that student and session takes it. */
  const takeSaved = useCallback((studentId: string, sessionId: string, saved: AttendanceRecord) => {
    setRows((shown) =>
      shown.map((row) =>
        row.student._id !== studentId
          ? row
          : {
              ...row,
              attendances: {
                ...row.attendances,
                [sessionId]: cellOfSaved(row.attendances?.[sessionId], saved),
              },
            },
      ),
    );
  }, []);

  return {
    month,
    sessions,
    rows,
    isDone,
    failed,
    isLoading: reading !== null,
    isFirstLoad: reading === "first",
    previousMonth: () => step(-1),
    nextMonth: () => step(1),
    refresh: () => void read(month, null),
    loadMore: () => {
      if (!isDone && reading === null) void read(month, cursor);
    },
    takeSaved,
  };
}
