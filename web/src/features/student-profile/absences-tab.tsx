"use client";

import type { StudentAbsence } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { JustificationDialog } from "@/components/justification";
import { ProfileEmpty, ProfileError } from "@/components/profile";
import { Badge, type BadgeProps } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Skeleton } from "@/components/ui/skeleton";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { type AbsenceBadge, absenceBadgeOf, absenceEventId } from "./absence-badge";
import { middleDot } from "./academic-facts";
import { useStudentAbsences } from "./use-student-absences";

type Shown = "absences" | "justified" | "unjustified";

const badgeVariants: Record<AbsenceBadge, BadgeProps["variant"]> = {
  accepted: "success",
  refused: "error",
  noDecision: "secondary",
  unjustified: "warning",
};

const frenchShortDate = new Intl.DateTimeFormat("fr-FR", { day: "2-digit", month: "short", year: "numeric" });

export function AbsencesTab({ studentId, studentName }: { studentId: string; studentName: string }) {
  const t = useTranslations("studentProfile.absences");
  const absences = useStudentAbsences(studentId);
  const [shown, setShown] = useState<Shown>("absences");
  const [justifying, setJustifying] = useState<{ open: boolean; eventId: string }>({
    open: false,
    eventId: "",
  });

  if (absences.state === "loading") return <Skeleton className="h-48 w-full" />;
  if (absences.state === "error" || absences.data === null) return <ProfileError />;
  const { summary } = absences.data;
  const counters: { key: Shown; label: string; count: number }[] = [
    {
      key: "absences",
      label: t("totalAbsences"),
      count: summary.totalAbsences ?? absences.data.absences.length,
    },
    {
      key: "justified",
      label: t("justified"),
      count: summary.totalJustified ?? absences.data.justified.length,
    },
    {
      key: "unjustified",
      label: t("unjustified"),
      count: summary.totalUnjustified ?? absences.data.unjustified.length,
    },
  ];
  const list = absences.data[shown];

  return (
    <div className="flex flex-col gap-4">
      <div className="grid gap-3 sm:grid-cols-3">
        {counters.map((counter) => (
          <button
            key={counter.key}
            type="button"
            aria-pressed={shown === counter.key}
            onClick={() => setShown(counter.key)}
            className={cn(
              "rounded-lg border bg-card p-4 text-start transition-colors hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring",
              shown === counter.key && "border-primary ring-1 ring-primary",
            )}
          >
            <span className="block text-xs text-muted-foreground">{counter.label}</span>
            <span className="mt-1 block text-2xl font-semibold tabular-nums">{counter.count}</span>
          </button>
        ))}
      </div>
      {(summary.byGroup ?? []).length > 0 ? (
        <ul className="flex flex-col gap-1 text-sm text-muted-foreground">
          {(summary.byGroup ?? []).map((group) => (
            <li key={group.groupTitle}>
              <span className="font-medium text-foreground">{group.groupTitle}</span>
              {middleDot}
              {group.absences} {t("totalAbsences")}
              {group.justified !== undefined ? ` (${group.justified} ${t("justified")})` : ""}
            </li>
          ))}
        </ul>
      ) : null}
      {list.length === 0 ? (
        <ProfileEmpty>{t("noAbsences")}</ProfileEmpty>
      ) : (
        <ul className="flex flex-col gap-2">
          {list.map((absence) => (
            <AbsenceItem
              key={absence._id}
              absence={absence}
              onOpen={(eventId) => setJustifying({ open: true, eventId })}
            />
          ))}
        </ul>
      )}
      {absences.canLoadMore ? (
        <Button
          variant="outline"
          className="self-center"
          onClick={absences.loadMore}
          disabled={absences.loadingMore}
        >
          {absences.loadingMore ? <Spinner /> : null}
          {t("loadMore")}
        </Button>
      ) : null}
      {justifying.eventId !== "" ? (
        <JustificationDialog
          open={justifying.open}
          onOpenChange={(open) => setJustifying((current) => ({ ...current, open }))}
          eventId={justifying.eventId}
          studentId={studentId}
          studentName={studentName}
          attachmentsField="attachements"
          onSaved={absences.reload}
        />
      ) : null}
    </div>
  );
}

function AbsenceItem({ absence, onOpen }: { absence: StudentAbsence; onOpen: (eventId: string) => void }) {
  const t = useTranslations("studentProfile.absences");
  const badge = absenceBadgeOf(absence);
  const eventId = absenceEventId(absence);
  const date =
    typeof absence.event?.date === "number" ? frenchShortDate.format(new Date(absence.event.date)) : "—";
  return (
    <li>
      <button
        type="button"
        disabled={eventId === undefined}
        onClick={() => eventId !== undefined && onOpen(eventId)}
        className="flex w-full items-start gap-3 rounded-lg border bg-card p-3 text-start hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring disabled:cursor-default"
      >
        <span className="flex min-w-0 flex-1 flex-col gap-0.5">
          <span className="font-medium [unicode-bidi:plaintext]">{absence.classroomTitle || "—"}</span>
          <span className="text-xs text-muted-foreground">
            {date}
            {absence.absenceReason ? `${middleDot}${absence.absenceReason}` : ""}
          </span>
          {absence.note ? <span className="text-xs">{absence.note}</span> : null}
        </span>
        <Badge variant={badgeVariants[badge]}>{t(badge)}</Badge>
      </button>
    </li>
  );
}
