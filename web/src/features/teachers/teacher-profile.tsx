"use client";

import { getTeacherInfo, teacherRecord } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { Suspense } from "react";
import { DocumentsSection, ProfileFrame, useProfileRecord, useProfileTabs } from "@/components/profile";
import { TeacherClassroomsTab } from "./teacher-classrooms-tab";
import type { TeacherTab } from "./teacher-paths";
import { TeacherPaymentsTab } from "./teacher-payments-tab";
import { type ShownTeacher, TeacherPersonalTab } from "./teacher-personal-tab";

const tabs: readonly TeacherTab[] = ["personal", "classrooms", "payments", "documents"];

function fieldsOf(value: unknown): Record<string, unknown> {
  return typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
}

/** The teacher of a profile reply: in its payload, else in the reply itself; none without a teacher. */
export function shownTeacherOf(response: unknown): ShownTeacher | undefined {
  const reply = fieldsOf(response);
  const body = reply.payload !== undefined && reply.payload !== null ? fieldsOf(reply.payload) : reply;
  const teacher = teacherRecord.safeParse(body.teacher);
  if (!teacher.success) return undefined;
  return { teacher: teacher.data, cardKey: typeof body.cardKey === "string" ? body.cardKey : undefined };
}

function Profile() {
  const t = useTranslations("teacherProfile");
  const { tab, choose, id } = useProfileTabs(tabs);
  const profile = useProfileRecord({
    id,
    operation: getTeacherInfo,
    bodyOf: (teacherId) => ({ teacherId }),
    pick: shownTeacherOf,
  });
  const headings: Record<TeacherTab, string> = {
    personal: t("heading"),
    classrooms: t("tabs.classrooms"),
    payments: t("tabs.payments"),
    documents: t("tabs.documents"),
  };
  const shown = profile.record;
  return (
    <ProfileFrame
      state={profile.state}
      tabs={tabs.map((value) => ({ value, label: t(`tabs.${value}`) }))}
      tab={tab}
      onTabChange={choose}
      menuTitle={t("menuTitle")}
      menuDescription={t("menuDescription")}
      heading={headings[tab]}
      description={t("description")}
    >
      {shown === undefined ? null : tab === "personal" ? (
        <TeacherPersonalTab shown={shown} onChange={profile.setRecord} />
      ) : tab === "classrooms" ? (
        <TeacherClassroomsTab teacherId={shown.teacher._id} />
      ) : tab === "payments" ? (
        <TeacherPaymentsTab teacherId={shown.teacher._id} />
      ) : (
        <DocumentsSection ownerId={shown.teacher._id} uploadMode="batch" />
      )}
    </ProfileFrame>
  );
}

/** One teacher under four tabs: personal information, classes, payment history and documents. */
export function TeacherProfile() {
  return (
    <Suspense>
      <Profile />
    </Suspense>
  );
}
