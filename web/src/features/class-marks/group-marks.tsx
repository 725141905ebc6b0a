"use client";

import { Printer, Search } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { semesterCount } from "./mark-rules";
import { MarksSheetTable } from "./marks-sheet-table";
import { printSheet } from "./print-sheet";
import { SemesterTabs } from "./semester-tabs";
import { useMarksSheet } from "./use-marks-sheet";
import { useSheetTexts } from "./use-sheet-texts";

const searchDelay = 400;

/** A group's one sheet: its students against its subjects, semester by semester. */
export function GroupMarks({
  group,
}: {
  group: {
    _id: string;
    title?: string | null;
    semestersNumber?: number | null;
    semesters?: readonly unknown[] | null;
  };
}) {
  const t = useTranslations("classMarks");
  const locale = useLocale();
  const texts = useSheetTexts();
  const [semester, setSemester] = useState(1);
  const [typed, setTyped] = useState("");
  const [keyword, setKeyword] = useState("");
  useEffect(() => {
    const timer = setTimeout(() => setKeyword(typed), searchDelay);
    return () => clearTimeout(timer);
  }, [typed]);
  const sheet = useMarksSheet({ kind: "group", groupId: group._id, keyword }, semester);
  const count = semesterCount(group, sheet.semestersNumber);

  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <SemesterTabs count={count} value={semester} onChange={setSemester} />
        <div className="flex flex-wrap items-center gap-2">
          <div className="relative w-full sm:w-64">
            <Search
              className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
              aria-hidden
            />
            <Input
              type="search"
              className="ps-8"
              value={typed}
              placeholder={t("searchStudents")}
              aria-label={t("searchStudents")}
              onChange={(event) => setTyped(event.target.value)}
            />
          </div>
          <Button
            variant="outline"
            disabled={sheet.rows.length === 0}
            onClick={() =>
              printSheet({
                title: group.title || t("marksSheet"),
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
        </div>
      </div>
      <MarksSheetTable sheet={sheet} countsSubjects />
    </div>
  );
}
