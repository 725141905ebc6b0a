"use client";

import { type AcademicInfo, getAcademicInfo } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { ProfileEmpty, ProfileError, ProfileFact, ProfileFacts, ProfileSection } from "@/components/profile";
import { Skeleton } from "@/components/ui/skeleton";
import { useOperation } from "@/lib/request";
import { distinctJoined, gpaOf, isGrade, middleDot, outOfTwenty } from "./academic-facts";

const enrolmentDate = new Intl.DateTimeFormat("en-GB", { day: "2-digit", month: "short", year: "numeric" });

/** The academic information of a student, as `useAcademicInfo` reads it. */
export type AcademicState = { state: "loading" | "error" | "ready"; info: AcademicInfo | null };

/** Reads the academic information once for the student. */
export function useAcademicInfo(studentId: string): AcademicState {
  const [result, setResult] = useState<AcademicState>({ state: "loading", info: null });
  const read = useOperation(getAcademicInfo, { alert: false });
  const mutate = read.mutate;
  useEffect(() => {
    let current = true;
    setResult({ state: "loading", info: null });
    mutate(
      { targetUserId: studentId },
      {
        onSuccess: ({ reply, succeeded }) => {
          if (!current) return;
          const info = reply.payload;
          setResult(
            succeeded && info?.type !== undefined
              ? { state: "ready", info: info as AcademicInfo }
              : { state: "error", info: null },
          );
        },
        onError: () => {
          if (current) setResult({ state: "error", info: null });
        },
      },
    );
    return () => {
      current = false;
    };
  }, [studentId, mutate]);
  return result;
}

export function AcademicTab({ studentId }: { studentId: string }) {
  const t = useTranslations("studentProfile.academic");
  const { state, info } = useAcademicInfo(studentId);
  if (state === "loading") return <Skeleton className="h-48 w-full" />;
  if (state === "error" || info === null) return <ProfileError />;

  if (info.type === "non-private") {
    const classes = info.classrooms ?? [];
    return (
      <div className="flex flex-col gap-5">
        <ProfileFacts>
          <ProfileFact label={t("schoolLevel")} description={t("schoolLevelDescription")}>
            {distinctJoined(classes.map((classroom) => classroom.level))}
          </ProfileFact>
          <ProfileFact label={t("fieldOfStudy")} description={t("fieldOfStudyDescription")}>
            {distinctJoined(classes.map((classroom) => classroom.field))}
          </ProfileFact>
          <ProfileFact label={t("gpa")} description={t("gpaDescription")}>
            {outOfTwenty(gpaOf(classes), t("na"))}
          </ProfileFact>
        </ProfileFacts>
        <ProfileSection title={t("enrolledClasses")}>
          {classes.length === 0 ? (
            <ProfileEmpty>{t("noClasses")}</ProfileEmpty>
          ) : (
            <ul className="divide-y rounded-md border">
              {classes.map((classroom) => (
                <li
                  key={classroom._id}
                  className="flex flex-wrap items-center justify-between gap-2 px-3 py-2.5"
                >
                  <div className="min-w-0">
                    <p className="font-medium [unicode-bidi:plaintext]">{classroom.title}</p>
                    <p className="text-xs text-muted-foreground">
                      {t("level")} {classroom.level ?? ""}
                      {middleDot}
                      {classroom.field ?? ""}
                    </p>
                  </div>
                  <div className="text-end text-sm">
                    {isGrade(classroom.total) ? (
                      <p className="font-semibold">{classroom.total} / 20</p>
                    ) : null}
                    {classroom.relation ? (
                      <p className="text-xs text-muted-foreground">
                        {t("enrolledOn")}: {enrolmentDate.format(new Date(classroom.relation._creationTime))}
                      </p>
                    ) : null}
                  </div>
                </li>
              ))}
            </ul>
          )}
        </ProfileSection>
      </div>
    );
  }

  const group = info.group;
  return (
    <ProfileFacts>
      <ProfileFact label={t("schoolLevel")} description={t("schoolLevelDescription")}>
        {group?.level}
      </ProfileFact>
      <ProfileFact label={t("className")} description={t("classNameDescription")}>
        {group?.title}
      </ProfileFact>
      <ProfileFact label={t("fieldOfStudy")} description={t("fieldOfStudyDescription")}>
        {group?.major}
      </ProfileFact>
      <ProfileFact label={t("academicYear")} description={t("academicYearDescription")}>
        {group?.academicYear}
      </ProfileFact>
      <ProfileFact label={t("gpa")} description={t("gpaDescription")}>
        {outOfTwenty(info.average, t("na"))}
      </ProfileFact>
      {typeof info.groupStudent?._creationTime === "number" ? (
        <ProfileFact label={t("enrolledOn")} description={t("enrolledOnDescription")}>
          {enrolmentDate.format(new Date(info.groupStudent._creationTime))}
        </ProfileFact>
      ) : null}
    </ProfileFacts>
  );
}
