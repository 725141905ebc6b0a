"use client";

import { useRouter } from "next/navigation";
import { useLocale, useTranslations } from "next-intl";
import { useMemo, useRef, useState } from "react";
import { printAccessCards } from "@/components/access-card";
import { AddOrCreateDialog, ListPageHeader, StatsRow } from "@/components/list";
import { useCardPreview } from "@/components/people-list";
import { FingerprintEnrolmentDialog } from "@/features/fingerprint-enrolment";
import { alert } from "@/lib/alerts";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import { loadPage } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { cardUserOf } from "./student-card";
import { studentColumns } from "./student-columns";
import { studentPaths } from "./student-paths";
import { useStudentRemoval } from "./student-removal";
import type { StudentRow } from "./student-row";
import { type StudentRowActions, StudentRowMenu } from "./student-row-menu";
import { StudentsListSection } from "./students-list-section";
import { useStudentsList } from "./use-students-list";

/** The school's students a page at a time, with what can be done for each of them. */
export function StudentsPage() {
  const t = useTranslations("students");
  const general = useTranslations("general");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const router = useRouter();
  const { config, schoolType } = useSchoolConfig();
  const enrolsInstead = schoolType === "public";
  const list = useStudentsList();
  const [selected, setSelected] = useState<StudentRow[]>([]);
  const [createOpen, setCreateOpen] = useState(false);
  // Each dialog keeps its student while it closes, so its content does not vanish mid-animation.
  const [fingerprint, setFingerprint] = useState<{ open: boolean; student: StudentRow | null }>({
    open: false,
    student: null,
  });

  const card = useCardPreview<StudentRow>({ role: "student", cardUserOf, onCardKey: list.issueCardKey });

  async function printCards(rows: StudentRow[]) {
    const printed = await printAccessCards(rows.map(list.current).map(cardUserOf), "student");
    if (!printed.success) alert({ status: "error", message: printed.error, position: "top-center" });
  }

  const removal = useStudentRemoval(() => {
    list.setSearch(list.search);
    list.reloadStatistics();
  });

  const actions: StudentRowActions = {
    viewProfile: (student) => router.push(studentPaths.profile(student._id)),
    addPayment: (student) => router.push(studentPaths.payment(student._id)),
    linkToParent: (student) => router.push(studentPaths.parents(student._id)),
    contact: (student) => router.push(studentPaths.inbox(student._id)),
    previewCard: card.open,
    saveFingerprint: (student) => setFingerprint({ open: true, student }),
    remove: removal.remove,
    fire: removal.fire,
  };
  // The columns are built once per school type; their menus reach this render's actions.
  const latestActions = useRef(actions);
  latestActions.current = actions;

  const columns = useMemo(
    () =>
      studentColumns({
        config,
        locale,
        texts: { header: (key) => t(`columns.${key}`), currency: general("da") },
        onClassClick: (classId) => loadPage(studentPaths.classroom(classId)),
        menu: (student) => (
          <StudentRowMenu student={student} enrolsInstead={enrolsInstead} actions={latestActions} />
        ),
      }),
    [config, locale, t, general, enrolsInstead],
  );

  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <ListPageHeader
        title={t("title")}
        description={t("description")}
        createLabel={t("create")}
        onCreate={() => setCreateOpen(true)}
      />
      <StatsRow items={list.stats} pending={list.statsPending} defaultLength={4} />
      <StudentsListSection
        list={list}
        columns={columns}
        total={list.total}
        onRefresh={() => {
          list.setSearch(list.search);
          list.reloadStatistics();
        }}
        onRowClick={actions.viewProfile}
        selectedRows={selected.map(list.current)}
        onSelectionChange={setSelected}
        onPrintCards={printCards}
        card={card.dialog}
      />
      <AddOrCreateDialog
        open={createOpen}
        onOpenChange={setCreateOpen}
        title={t(enrolsInstead ? "enrollStudent.title" : "addStudent.title")}
        description={t(enrolsInstead ? "enrollStudent.description" : "addStudent.description")}
        addLabel={t(enrolsInstead ? "enrollStudent.add" : "addStudent.add")}
        createLabel={t("createStudent")}
        onAdd={() => router.push(studentPaths.payment())}
        onCreate={() => router.push(studentPaths.create())}
      />
      <FingerprintEnrolmentDialog
        open={fingerprint.open}
        onOpenChange={(open) => setFingerprint((held) => ({ ...held, open }))}
        student={fingerprint.student}
      />
      {removal.dialogs}
    </div>
  );
}
