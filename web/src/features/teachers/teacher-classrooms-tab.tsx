"use client";

import { getTeacherClassrooms, type TeacherClassroom } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
import { ProfileEmpty, ProfileError, ProfileSection } from "@/components/profile";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Skeleton } from "@/components/ui/skeleton";
import { Spinner } from "@/components/ui/spinner";
import { useOperation } from "@/lib/request";

const pageSize = 10;

interface Shown {
  classrooms: TeacherClassroom[];
  cursor: string | null;
  isDone: boolean;
}

/** The classes a teacher teaches, ten at a time; "Load More" appends the next ten. */
export function TeacherClassroomsTab({ teacherId }: { teacherId: string }) {
  const t = useTranslations("teacherProfile.classrooms");
  const read = useOperation(getTeacherClassrooms, { alert: false });
  const { mutate } = read;
  const [shown, setShown] = useState<Shown | null>(null);
  const [failed, setFailed] = useState(false);
  const latest = useRef(0);

  const fetchPage = useCallback(
    (cursor: string | null) => {
      const call = ++latest.current;
      mutate(
        { teacherId, pagination: { numItems: pageSize, cursor }, status: "all" },
        {
          onSuccess: ({ reply, succeeded }) => {
            if (call !== latest.current) return;
            const payload = reply.payload;
            if (!succeeded || payload?.classrooms === undefined) {
              if (cursor === null) setFailed(true);
              return;
            }
            const page = {
              classrooms: payload.classrooms,
              cursor: payload.cursor ?? null,
              isDone: payload.isDone ?? true,
            };
            setShown((current) =>
              cursor === null || current === null
                ? page
                : { ...page, classrooms: [...current.classrooms, ...page.classrooms] },
            );
          },
          onError: () => {
            if (call === latest.current && cursor === null) setFailed(true);
          },
        },
      );
    },
    [teacherId, mutate],
  );

  useEffect(() => {
    setShown(null);
    setFailed(false);
    fetchPage(null);
  }, [fetchPage]);

  if (failed) return <ProfileError />;
  if (shown === null) {
    return (
      <div className="flex flex-col gap-2" data-testid="classrooms-loading">
        <Skeleton className="h-16 w-full" />
        <Skeleton className="h-16 w-full" />
      </div>
    );
  }
  return (
    <ProfileSection title={t("assigned")}>
      {shown.classrooms.length === 0 ? (
        <ProfileEmpty>{t("none")}</ProfileEmpty>
      ) : (
        <ul className="flex flex-col divide-y rounded-lg border">
          {shown.classrooms.map((classroom) => (
            <li key={classroom._id} className="flex items-center gap-3 px-3 py-2.5">
              <span
                aria-hidden
                className="flex size-9 shrink-0 items-center justify-center rounded-md bg-primary-soft font-semibold text-primary"
              >
                {(classroom.title ?? "").trim().charAt(0).toUpperCase() || "—"}
              </span>
              <div className="min-w-0 flex-1">
                <p className="truncate text-sm font-medium">{classroom.title?.trim() || "—"}</p>
                <p className="truncate text-xs text-muted-foreground">
                  {[
                    `${t("level")}: ${classroom.level ?? "—"}`,
                    classroom.field ?? "—",
                    t("students", { count: classroom.studentsCount ?? 0 }),
                  ].join(" · ")}
                </p>
              </div>
              {classroom.isActive === false ? (
                <Badge variant="secondary">{t("inactive")}</Badge>
              ) : (
                <Badge variant="success">{t("active")}</Badge>
              )}
            </li>
          ))}
        </ul>
      )}
      {!shown.isDone && shown.cursor !== null ? (
        <Button
          variant="outline"
          className="self-center"
          disabled={read.isPending}
          onClick={() => fetchPage(shown.cursor)}
        >
          {read.isPending ? <Spinner /> : null}
          {t("loadMore")}
        </Button>
      ) : null}
    </ProfileSection>
  );
}
