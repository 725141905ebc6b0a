"use client";

import { useLocale, useTranslations } from "next-intl";
import { useMemo, useRef, useState } from "react";
import { printAccessCards } from "@/components/access-card";
import { ContactCell, type ListColumn, listColumns, NameCell } from "@/components/list";
import { useCardPreview } from "@/components/people-list";
import {
  cardUserOf,
  deadlineText,
  debtText,
  PaymentStatusBadge,
  type StudentRowActions,
  StudentRowMenu,
  StudentsListSection,
  studentPaths,
  useStudentRemoval,
} from "@/features/students";
import { alert } from "@/lib/alerts";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import type { UnitKind } from "@/lib/class-unit";
import { loadPage } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { type ClassStudent, canDeleteStudent, remainingUnitOf } from "./class-student";
import { useClassStudents } from "./use-class-students";

const column = listColumns<ClassStudent>();

/** The students of a class or group, with what can be done for each of them. */
export function ClassStudentsTab({
  unit,
}: {
  unit: { _id: string; kind: UnitKind; title: string; mode?: string | null };
}) {
  const t = useTranslations("students");
  const own = useTranslations("classDetail.students");
  const general = useTranslations("general");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  const { config, schoolType } = useSchoolConfig();
  const list = useClassStudents(unit);
  const [selected, setSelected] = useState<ClassStudent[]>([]);
  const [issued, setIssued] = useState<ReadonlyMap<string, string>>(new Map());
  const current = (student: ClassStudent) => {
    const cardKey = issued.get(student._id);
    return cardKey === undefined ? student : { ...student, cardKey };
  };
  const card = useCardPreview<ClassStudent>({
    role: "student",
    cardUserOf,
    onCardKey: (studentId, cardKey) => setIssued((held) => new Map(held).set(studentId, cardKey)),
  });
  const firstPage = () => list.setSearch("");
  const removal = useStudentRemoval(firstPage);

  async function printCards(rows: ClassStudent[]) {
    if (rows.length === 0) return;
    const printed = await printAccessCards(rows.map(current).map(cardUserOf), "student");
    if (!printed.success) alert({ status: "error", message: printed.error, position: "top-center" });
  }

  const actions: StudentRowActions = {
    viewProfile: (student) => loadPage(studentPaths.profile(student._id)),
    addPayment: (student) => loadPage(studentPaths.payment(student._id, unit._id)),
    linkToParent: (student) => loadPage(studentPaths.parents(student._id)),
    contact: (student) => loadPage(studentPaths.inbox(student._id)),
    previewCard: (student) => card.open(current(student as ClassStudent)),
    remove: removal.remove,
    fire: removal.fire,
  };
  // The columns are built once per school type; their menus reach this render's actions.
  const latestActions = useRef(actions);
  latestActions.current = actions;
  const enrolsInstead = schoolType === "public";

  const columns = useMemo(() => {
    const date = (epoch: number | undefined) =>
      epoch === undefined ? "—" : deadlineText(new Date(epoch).toISOString(), locale);
    const columns: ListColumn<ClassStudent>[] = [
      column.display({
        id: "name",
        header: t("columns.name"),
        cell: ({ row: { original } }) => (
          <NameCell
            name={original.name}
            last={original.last}
            username={original.username}
            picture={original.profilePicture}
          />
        ),
      }),
      column.display({
        id: "contact",
        header: t("columns.contact"),
        cell: ({ row: { original } }) => <ContactCell email={original.email} phone={original.phoneNumber} />,
      }),
    ];
    if (config.hasStudentPayments) {
      columns.push(
        column.display({
          id: "paymentStatus",
          header: t("columns.paymentStatus"),
          cell: ({ row: { original } }) =>
            original.paymentStatus ? <PaymentStatusBadge status={original.paymentStatus} /> : "—",
        }),
        column.display({
          id: "deadline",
          header: t("columns.deadline"),
          cell: ({ row: { original } }) => (
            <span className="tabular-nums">{deadlineText(original.deadline, locale)}</span>
          ),
        }),
        column.display({
          id: "lastPayment",
          header: own("lastPayment"),
          cell: ({ row: { original } }) => (
            <span className="tabular-nums">{date(original.lastPaymentDate)}</span>
          ),
        }),
      );
      if (config.payment === "modes") {
        columns.push(
          column.display({
            id: "remaining",
            header: own("remaining"),
            cell: ({ row: { original } }) =>
              original.remaining ? (
                <span className="tabular-nums">
                  {own(`remainingValue.${remainingUnitOf(unit.mode, original.mode)}`, {
                    count: original.remaining,
                  })}
                </span>
              ) : (
                "—"
              ),
          }),
        );
      }
      columns.push(
        column.display({
          id: "debtValue",
          header: t("columns.debtValue"),
          cell: ({ row: { original } }) => (
            <span className="tabular-nums" dir="ltr">
              {debtText(original.debt, locale, general("da"))}
            </span>
          ),
        }),
      );
    }
    columns.push(
      column.display({
        id: "actions",
        header: () => <span className="sr-only">{t("columns.actions")}</span>,
        cell: ({ row: { original } }) => (
          <div className="text-end">
            <StudentRowMenu
              student={original}
              enrolsInstead={enrolsInstead}
              deletable={canDeleteStudent(original, Date.now())}
              actions={latestActions}
            />
          </div>
        ),
      }),
    );
    return columns;
  }, [config, locale, t, own, general, unit.mode, enrolsInstead]);

  return (
    <div className="flex flex-col gap-4">
      <StudentsListSection
        list={list}
        columns={columns}
        onRefresh={firstPage}
        onRowClick={actions.viewProfile}
        selectedRows={selected}
        onSelectionChange={setSelected}
        onPrintCards={printCards}
        card={card.dialog}
      />
      {removal.dialogs}
    </div>
  );
}
