"use client";

import { getStudentProfileMarks, type StudentMarks } from "@kelto/contract";
import { FileText } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { ProfileEmpty, ProfileError, ProfileFact, ProfileFacts, ProfileSection } from "@/components/profile";
import { Button } from "@/components/ui/button";
import { Skeleton } from "@/components/ui/skeleton";
import { Spinner } from "@/components/ui/spinner";
import { alert } from "@/lib/alerts";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import { pageFontFaces, printDocument } from "@/lib/printing";
import { useOperation } from "@/lib/request";
import { middleDot } from "./academic-facts";
import { useAcademicInfo } from "./academic-tab";
import { semesterName } from "./semester-name";
import { classReport, semesterReport } from "./transcript-document";
import {
  classStatus,
  fullTranscriptStatus,
  semesterStatus,
  type TranscriptStatus,
} from "./transcript-status";

// A blocked pop-up is skipped without a message; any other failure is told.
const refusedWindow = "Unable to open print window.";

const statusTone: Record<TranscriptStatus, string> = {
  full: "text-success",
  empty: "text-error",
  partial: "text-muted-foreground",
  loading: "text-muted-foreground",
};

const statusKey = {
  full: "statusFull",
  empty: "statusEmpty",
  partial: "statusPartial",
  loading: "statusLoading",
} as const;

function StatusIcon({ status }: { status: TranscriptStatus }) {
  const t = useTranslations("studentProfile.grades");
  return (
    <FileText
      className={cn("size-4 shrink-0", statusTone[status])}
      aria-label={t(statusKey[status])}
      role="img"
    />
  );
}

/** What a transcript button prints: one semester, the whole year, or one class. */
type Pressed =
  { kind: "semester"; semester: number } | { kind: "full" } | { kind: "class"; classroomId: string };
const pressedKey = (pressed: Pressed) =>
  pressed.kind === "semester"
    ? `s${pressed.semester}`
    : pressed.kind === "full"
      ? "full"
      : `c${pressed.classroomId}`;

export function TranscriptsTab({ studentId }: { studentId: string }) {
  const t = useTranslations("studentProfile.grades");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const academic = useAcademicInfo(studentId);
  const [marks, setMarks] = useState<StudentMarks | null>(null);
  const [pressing, setPressing] = useState<string | null>(null);
  const overview = useOperation(getStudentProfileMarks, { alert: false });
  const printing = useOperation(getStudentProfileMarks, { alert: false });
  const readOverview = overview.mutate;

  useEffect(() => {
    let current = true;
    setMarks(null);
    readOverview(
      { targetUserId: studentId },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (current && succeeded && reply.payload?.type !== undefined)
            setMarks(reply.payload as StudentMarks);
        },
      },
    );
    return () => {
      current = false;
    };
  }, [studentId, readOverview]);

  function print(pressed: Pressed) {
    if (pressing !== null) return;
    setPressing(pressedKey(pressed));
    printing.mutate(
      { targetUserId: studentId, ...(pressed.kind === "semester" ? { semester: pressed.semester } : {}) },
      {
        onSuccess: async ({ reply, succeeded }) => {
          const fresh = reply.payload as StudentMarks | undefined;
          if (!succeeded || fresh?.type === undefined) return;
          const faces = pageFontFaces(document, ["Inter Variable"]);
          const report =
            pressed.kind === "class"
              ? classReport(fresh, pressed.classroomId, new Date(), faces)
              : semesterReport(
                  fresh,
                  pressed.kind === "semester" ? pressed.semester : undefined,
                  new Date(),
                  faces,
                );
          const printed = await printDocument({
            document: report.document,
            target: "window",
            paper: "a4-portrait",
          });
          if (!printed.success && printed.error !== refusedWindow) {
            alert({ status: "error", message: printed.error, position: "top-center" });
          }
        },
        onSettled: () => setPressing(null),
      },
    );
  }

  if (academic.state === "loading") return <Skeleton className="h-48 w-full" />;
  if (academic.state === "error" || academic.info === null) return <ProfileError />;
  const info = academic.info;

  const printButton = (pressed: Pressed, label: string, status: TranscriptStatus) => {
    const key = pressedKey(pressed);
    return (
      <Button
        key={key}
        variant="outline"
        className="justify-start"
        disabled={pressing !== null}
        onClick={() => print(pressed)}
      >
        {pressing === key ? <Spinner /> : <StatusIcon status={status} />}
        {label}
      </Button>
    );
  };

  if (info.type === "non-private") {
    const classes = info.classrooms ?? [];
    if (classes.length === 0) return <ProfileEmpty>{t("noClasses")}</ProfileEmpty>;
    return (
      <ul className="flex flex-col gap-2">
        {classes.map((classroom) => {
          const entry = marks?.classrooms?.find((item) => item.classroom._id === classroom._id);
          const key = pressedKey({ kind: "class", classroomId: classroom._id });
          return (
            <li key={classroom._id}>
              <button
                type="button"
                disabled={pressing !== null}
                onClick={() => print({ kind: "class", classroomId: classroom._id })}
                className="flex w-full items-center gap-3 rounded-lg border bg-card p-3 text-start hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring disabled:opacity-60"
              >
                {pressing === key ? (
                  <Spinner />
                ) : (
                  <StatusIcon status={marks === null ? "loading" : classStatus(entry)} />
                )}
                <span className="flex min-w-0 flex-col">
                  <span className="font-medium [unicode-bidi:plaintext]">{classroom.title}</span>
                  <span className="text-xs text-muted-foreground">
                    {t("level")} {classroom.level ?? ""}
                    {middleDot}
                    {classroom.field ?? ""}
                  </span>
                </span>
              </button>
            </li>
          );
        })}
      </ul>
    );
  }

  const count = info.group?.semestersNumber ?? 3;
  const numbers = Array.from({ length: count }, (_, index) => index + 1);
  const statuses = numbers.map((number) =>
    semesterStatus(
      marks?.semesters?.find((semester) => semester.semester === number),
      marks !== null,
    ),
  );
  const words = { semester: t("semester"), trimester: t("trimester") };
  return (
    <div className="flex flex-col gap-5">
      <ProfileFacts>
        <ProfileFact label={t("level")}>{info.group?.level}</ProfileFact>
        <ProfileFact label={t("field")}>{info.group?.major || info.group?.field}</ProfileFact>
      </ProfileFacts>
      <ProfileSection title={t("transcripts")}>
        <div className="grid gap-2 sm:grid-cols-2">
          {numbers.map((number, index) =>
            printButton(
              { kind: "semester", semester: number },
              semesterName(number, count, locale, words),
              statuses[index] ?? "loading",
            ),
          )}
          {printButton({ kind: "full" }, t("fullTranscript"), fullTranscriptStatus(statuses))}
        </div>
      </ProfileSection>
    </div>
  );
}
