"use client";

import { getMark, type MarkStudentRow, updateStudentMark } from "@kelto/contract";
import { useLocale, useTranslations } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import {
  Sheet,
  SheetContent,
  SheetDescription,
  SheetFooter,
  SheetHeader,
  SheetTitle,
} from "@/components/ui/sheet";
import { alert } from "@/lib/alerts";
import { cn } from "@/lib/class-names";
import { useOperation } from "@/lib/request";
import { markDate } from "./mark-date";
import {
  type DrawerMark,
  defaultMaxValue,
  figureText,
  flippedPresence,
  gradeToSend,
  markTypeOf,
  storedMark,
  studentMarkBody,
  studentName,
} from "./mark-rules";

const pageSize = 25;

export type MarkDrawerProps = {
  /** The mark to show; its id alone is enough, the rest is read with its students. */
  mark: DrawerMark | null;
  open: boolean;
  onOpenChange: (open: boolean) => void;
};

type Row = MarkStudentRow & { key: string };

/** One mark's students, each with their grade and, for a mark taken at a session, their presence. */
export function MarkDrawer({ mark, open, onOpenChange }: MarkDrawerProps) {
  const t = useTranslations("classMarks");
  const locale = useLocale();
  const [rows, setRows] = useState<Row[]>([]);
  const [read, setRead] = useState<DrawerMark | null>(null);
  const [cursor, setCursor] = useState<string | null>(null);
  const [isDone, setIsDone] = useState(true);
  const [loaded, setLoaded] = useState(false);
  const reading = useOperation(getMark, { alert: false });
  const saving = useOperation(updateStudentMark, { alert: false });
  const readPage = reading.mutate;
  const save = saving.mutateAsync;
  // Replies to an earlier opening are dropped.
  const opening = useRef(0);
  const keys = useRef(0);

  const markId = mark?._id ?? null;
  const shown: DrawerMark | null = mark === null ? null : { ...read, ...withoutEmpty(mark) };
  const maxValue = shown?.maxValue ?? defaultMaxValue;

  const load = useCallback(
    (from: string | null) => {
      if (markId === null) return;
      const ticket = opening.current;
      readPage(
        { markId, pagination: { numItems: pageSize, cursor: from } },
        {
          onSuccess: ({ reply, succeeded }) => {
            const payload = reply.payload;
            if (!succeeded || payload === undefined || ticket !== opening.current) return;
            const fresh = (payload.students ?? []).map((row) => {
              keys.current += 1;
              return { ...row, key: row.student?._id ?? `row-${keys.current}` };
            });
            setRows((before) => (from === null ? fresh : [...before, ...fresh]));
            setCursor(payload.cursor ?? null);
            setIsDone(payload.isDone !== false);
            if (payload.mark !== undefined) setRead(payload.mark);
            setLoaded(true);
          },
        },
      );
    },
    [markId, readPage],
  );

  useEffect(() => {
    if (!open || markId === null) return;
    opening.current += 1;
    setRows([]);
    setRead(null);
    setLoaded(false);
    setCursor(null);
    setIsDone(true);
    load(null);
  }, [open, markId, load]);

  /** Shows a change at once and sends it; when it is not saved, the row gets its values back. */
  async function change(row: Row, next: { value: number | null; isPresent: boolean | null }) {
    if (shown === null) return;
    const before = { value: row.value ?? null, isPresent: row.attendance?.isPresent ?? null };
    const patch = (from: Row, values: typeof before): Row => ({
      ...from,
      value: values.value,
      ...(from.attendance ? { attendance: { ...from.attendance, isPresent: values.isPresent } } : {}),
    });
    setRows((current) => current.map((entry) => (entry.key === row.key ? patch(entry, next) : entry)));
    let saved = false;
    try {
      saved = (await save(studentMarkBody(shown, row, next))).succeeded;
    } catch {
      saved = false;
    }
    if (saved) return;
    // Put back only what this change wrote: a later change of the same row stays.
    setRows((current) =>
      current.map((entry) =>
        entry.key === row.key &&
        entry.value === next.value &&
        (entry.attendance?.isPresent ?? null) === (row.attendance ? next.isPresent : null)
          ? patch(entry, before)
          : entry,
      ),
    );
    alert({ status: "error", message: t("changeUndone"), position: "top-center" });
  }

  const typeText = t(`types.${markTypeOf(shown?.type)}`);
  const date = markDate(shown?.date, locale);

  return (
    <Sheet open={open} onOpenChange={onOpenChange}>
      <SheetContent className="w-full max-w-lg sm:max-w-lg">
        <SheetHeader className="border-b">
          <SheetTitle className="[unicode-bidi:plaintext]">{shown?.title || t("untitledMark")}</SheetTitle>
          <SheetDescription className="sr-only">{t("drawerDescription")}</SheetDescription>
          <div className="flex flex-wrap items-center gap-x-3 gap-y-1 text-sm text-muted-foreground">
            <Badge variant="secondary">{typeText}</Badge>
            <span>
              {t("coefficient")}: {shown?.coefficient ?? "—"}
            </span>
            <span>
              {t("maxMark")}: {maxValue}
            </span>
            {shown?.stats ? (
              <>
                <span>
                  {t("avg")}: {figureText(shown.stats.avg, 2)}
                </span>
                <span>
                  {t("min")}: {figureText(shown.stats.min)}
                </span>
                <span>
                  {t("max")}: {figureText(shown.stats.max)}
                </span>
              </>
            ) : null}
            {date ? <span>{date}</span> : null}
          </div>
        </SheetHeader>
        <div className="flex-1 overflow-y-auto px-4">
          {!loaded ? (
            <p className="py-8 text-center text-sm text-muted-foreground">{t("loading")}</p>
          ) : rows.length === 0 ? (
            <p className="py-8 text-center text-sm text-muted-foreground">{t("noStudentsFound")}</p>
          ) : (
            <ol className="flex flex-col divide-y">
              {rows.map((row, index) => (
                <DrawerRow
                  key={row.key}
                  row={row}
                  number={index + 1}
                  maxValue={maxValue}
                  onGrade={(value) => change(row, { value, isPresent: row.attendance?.isPresent ?? null })}
                  onFlip={() =>
                    change(row, {
                      // A student not graded yet stays so: presence alone gives no mark.
                      value: storedMark(row.value),
                      isPresent: flippedPresence(row.attendance?.isPresent),
                    })
                  }
                />
              ))}
            </ol>
          )}
          {loaded && !isDone && rows.length > 0 ? (
            <div className="flex justify-center py-3">
              <Button variant="outline" size="sm" disabled={reading.isPending} onClick={() => load(cursor)}>
                {reading.isPending ? t("loading") : t("loadMore")}
              </Button>
            </div>
          ) : null}
        </div>
        <SheetFooter className="border-t">
          <Button variant="outline" onClick={() => onOpenChange(false)}>
            {t("close")}
          </Button>
        </SheetFooter>
      </SheetContent>
    </Sheet>
  );
}

function DrawerRow({
  row,
  number,
  maxValue,
  onGrade,
  onFlip,
}: {
  row: Row;
  number: number;
  maxValue: number;
  onGrade: (value: number) => void;
  onFlip: () => void;
}) {
  const t = useTranslations("classMarks");
  const current = storedMark(row.value);
  const [text, setText] = useState(current === null ? "" : String(current));
  useEffect(() => setText(current === null ? "" : String(current)), [current]);
  const name = studentName(row.student);
  const isPresent = row.attendance?.isPresent;
  return (
    <li className="flex items-center gap-3 py-2">
      <span className="w-6 shrink-0 text-end text-xs text-muted-foreground tabular-nums">{number}</span>
      <span className="min-w-0 flex-1 truncate text-sm font-medium">
        <span className="[unicode-bidi:plaintext]">{name}</span>
      </span>
      {row.attendance ? (
        <Button
          variant="outline"
          size="sm"
          aria-label={t("presenceOf", { name })}
          className={cn(
            "w-20",
            isPresent === true && "border-success text-success",
            isPresent === false && "border-error text-error",
          )}
          onClick={onFlip}
        >
          {isPresent === true ? t("present") : isPresent === false ? t("absent") : "—"}
        </Button>
      ) : null}
      <Input
        type="number"
        inputMode="decimal"
        step={0.25}
        min={0}
        max={maxValue}
        aria-label={t("gradeOf", { name })}
        className="w-24 text-end tabular-nums"
        value={text}
        onChange={(event) => setText(event.target.value)}
        onBlur={() => {
          const value = gradeToSend(text, current, maxValue);
          if (value === null) {
            setText(current === null ? "" : String(current));
            return;
          }
          setText(String(value));
          onGrade(value);
        }}
      />
    </li>
  );
}

/** The given record's fields that carry something, so a read record fills only the gaps. */
function withoutEmpty(mark: DrawerMark): DrawerMark {
  return Object.fromEntries(
    Object.entries(mark).filter(([, value]) => value !== undefined && value !== null),
  ) as DrawerMark;
}
