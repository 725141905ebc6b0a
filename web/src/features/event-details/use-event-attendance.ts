"use client";

import {
  type AttendanceRecord,
  type CalendarEvent,
  getAttendanceEvent,
  updateAttendanceStudent,
} from "@kelto/contract";
import { useCallback, useEffect, useRef, useState } from "react";
import { attendanceUpdate, recordId, studentIdOf } from "@/components/justification";
import { useOperation } from "@/lib/request";
import { attendanceClassroomId, isMeal } from "./event-kind";

const pageSize = 20;
const searchPause = 400;

export type PresenceCounts = { present: number; absent: number; pending: number };

export function presenceCounts(records: readonly AttendanceRecord[]): PresenceCounts {
  let present = 0;
  let absent = 0;
  for (const record of records) {
    if (record.isPresent === true) present++;
    else if (record.isPresent === false) absent++;
  }
  return { present, absent, pending: records.length - present - absent };
}

/** A record with the student's saved fields laid over it; the row keeps its student. */
export function mergeRecord(row: AttendanceRecord, saved: AttendanceRecord): AttendanceRecord {
  return { ...row, ...saved, student: saved.student ?? row.student, _id: recordId(saved) ?? recordId(row) };
}

/**
 * The attendance list of one event: pages of 20, a search that waits 400 ms (Enter sends at
 * once), and presence changes shown at once and undone when the server refuses them.
 */
export function useEventAttendance(event: CalendarEvent, options: { onPresenceSaved?: () => void } = {}) {
  const classroomId = attendanceClassroomId(event);
  const requestable = classroomId !== null || isMeal(event);
  const [records, setRecords] = useState<AttendanceRecord[]>([]);
  const [cursor, setCursor] = useState<string | null>(null);
  const [isDone, setIsDone] = useState(true);
  const [keyword, setKeyword] = useState("");
  const [started, setStarted] = useState(false);
  const appending = useRef(false);
  const onPresenceSaved = useRef(options.onPresenceSaved);
  onPresenceSaved.current = options.onPresenceSaved;

  const listing = useOperation(getAttendanceEvent, {
    alert: false,
    actions: {
      onSuccess: (payload) => {
        const page = payload?.attendances ?? [];
        setRecords((shown) => (appending.current ? [...shown, ...page] : page));
        setIsDone(payload?.isDone ?? true);
        setCursor(payload?.cursor ?? null);
      },
    },
  });
  const list = listing.mutate;

  const load = useCallback(
    (from: string | null, term: string) => {
      if (!requestable) return;
      appending.current = from !== null;
      const trimmed = term.trim();
      list({
        eventId: event._id,
        ...(classroomId === null ? {} : { classroomId }),
        pagination: { numItems: pageSize, cursor: from },
        ...(trimmed === "" ? {} : { keyword: trimmed }),
      });
    },
    [list, requestable, event._id, classroomId],
  );

  // The first showing of the tab asks for the first page; each search change after it waits.
  const start = useCallback(() => {
    if (started) return;
    setStarted(true);
    if (records.length === 0) load(null, keyword);
  }, [started, records.length, load, keyword]);

  const firstSearch = useRef(true);
  useEffect(() => {
    if (!started) return;
    if (firstSearch.current) {
      firstSearch.current = false;
      return;
    }
    const timer = setTimeout(() => load(null, keyword), searchPause);
    return () => clearTimeout(timer);
  }, [keyword, started, load]);

  const searchNow = () => load(null, keyword);
  const loadMore = () => load(cursor, keyword);

  const updating = useOperation(updateAttendanceStudent);
  const update = updating.mutateAsync;

  const replaceRow = useCallback((studentId: string, change: (row: AttendanceRecord) => AttendanceRecord) => {
    setRecords((shown) => shown.map((row) => (studentIdOf(row) === studentId ? change(row) : row)));
  }, []);

  const setPresence = useCallback(
    async (row: AttendanceRecord, isPresent: boolean) => {
      const studentId = studentIdOf(row);
      if (studentId === null) return;
      const before = row.isPresent;
      replaceRow(studentId, (shown) => ({ ...shown, isPresent }));
      try {
        const result = await update({
          ...attendanceUpdate({ ...row, isPresent }, "attachments"),
          eventId: event._id,
          studentId,
        });
        if (!result.succeeded) throw new Error(result.reply?.status ?? "");
        const saved = result.reply?.payload?.attendance;
        if (saved) replaceRow(studentId, (shown) => mergeRecord(shown, saved));
        onPresenceSaved.current?.();
      } catch {
        replaceRow(studentId, (shown) => ({ ...shown, isPresent: before }));
      }
    },
    [update, event._id, replaceRow],
  );

  /** A justification saved elsewhere: its row takes the saved fields. */
  const takeSaved = useCallback(
    (studentId: string, saved: AttendanceRecord) => replaceRow(studentId, (row) => mergeRecord(row, saved)),
    [replaceRow],
  );

  return {
    requestable,
    records,
    counts: presenceCounts(records),
    isDone,
    isLoading: listing.isPending,
    isFirstLoad: listing.isPending && !appending.current,
    keyword,
    setKeyword,
    searchNow,
    loadMore,
    start,
    setPresence,
    takeSaved,
  };
}
