"use client";

import { getUserProfile } from "@kelto/contract";
import { CalendarX, CreditCard, FileText, FolderOpen, GraduationCap, User, Users } from "lucide-react";
import { useTranslations } from "next-intl";
import type { ReactNode } from "react";
import {
  DocumentsSection,
  displayName,
  ProfileFrame,
  type ProfileTab,
  useProfileRecord,
  useProfileTabs,
} from "@/components/profile";
import { useSchoolConfig } from "@/lib/school-config";
import { AbsencesTab } from "./absences-tab";
import { AcademicTab } from "./academic-tab";
import { ParentsTab } from "./parents-tab";
import { PaymentsTab } from "./payments-tab";
import { PersonalTab } from "./personal-tab";
import { studentRecordOf } from "./student-record";
import { TranscriptsTab } from "./transcripts-tab";

const allTabs = ["personal", "academic", "documents", "absences", "payments", "grades", "parents"] as const;
type StudentTab = (typeof allTabs)[number];

const icons: Record<StudentTab, ReactNode> = {
  personal: <User className="size-4" aria-hidden />,
  academic: <GraduationCap className="size-4" aria-hidden />,
  documents: <FolderOpen className="size-4" aria-hidden />,
  absences: <CalendarX className="size-4" aria-hidden />,
  payments: <CreditCard className="size-4" aria-hidden />,
  grades: <FileText className="size-4" aria-hidden />,
  parents: <Users className="size-4" aria-hidden />,
};

/** One student under seven tabs; the payment history only where the school takes student payments. */
export function StudentProfilePage() {
  const t = useTranslations("studentProfile");
  const { config, isResolved } = useSchoolConfig();
  const offered = allTabs.filter((tab) => tab !== "payments" || config.hasStudentPayments);
  const tabs = useProfileTabs(offered);
  const profile = useProfileRecord({
    id: tabs.id,
    operation: getUserProfile,
    bodyOf: (targetUserId) => ({ targetUserId }),
    pick: studentRecordOf,
  });
  const frameTabs: ProfileTab<StudentTab>[] = offered.map((tab) => ({
    value: tab,
    label: t(`tabs.${tab}`),
    icon: icons[tab],
  }));
  const student = profile.record;

  let content: ReactNode = null;
  if (student !== undefined && isResolved) {
    const id = student.user._id;
    const name = displayName(student.user.name, student.user.last);
    content = {
      personal: (
        <PersonalTab
          student={student}
          onCardKey={(cardKey) =>
            profile.setRecord((held) => (held === undefined ? held : { ...held, cardKey }))
          }
        />
      ),
      academic: <AcademicTab studentId={id} />,
      documents: <DocumentsSection ownerId={id} />,
      absences: <AbsencesTab studentId={id} studentName={name} />,
      payments: <PaymentsTab studentId={id} />,
      grades: <TranscriptsTab studentId={id} />,
      parents: <ParentsTab studentId={id} />,
    }[tabs.tab];
  }

  return (
    <ProfileFrame
      state={isResolved ? profile.state : "loading"}
      tabs={frameTabs}
      tab={tabs.tab}
      onTabChange={tabs.choose}
      menuTitle={t("menuTitle")}
      menuDescription={t("menuDescription")}
      heading={tabs.tab === "personal" ? t("heading") : t(`tabs.${tabs.tab}`)}
      description={t("headingDescription")}
    >
      {content}
    </ProfileFrame>
  );
}
