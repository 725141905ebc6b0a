"use client";

import {
  ChipList,
  ContactCell,
  type ListColumn,
  listColumns,
  NameCell,
  SortableHeader,
} from "@/components/list";
import type { AppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";
import type { SchoolConfig } from "@/lib/school-config";
import { PaymentStatusBadge } from "./payment-status-badge";
import type { StudentRow } from "./student-row";

const column = listColumns<StudentRow>();

export interface StudentColumnTexts {
  header(
    key: "name" | "contact" | "level" | "classrooms" | "paymentStatus" | "deadline" | "debtValue" | "actions",
  ): string;
  /** The catalogue's currency word ("DA"). */
  currency: string;
}

/** A debt shows as money, or a dash when there is none. */
export function debtText(debt: number | undefined, locale: AppLocale, currency: string): string {
  return debt === undefined || !Number.isFinite(debt) || debt === 0
    ? "—"
    : formatMoney(debt, locale, currency);
}

// Algerian conventions, as for amounts: Latin digits in Arabic too.
const dateLocales: Record<AppLocale, string> = { en: "en-US", fr: "fr-DZ", ar: "ar-DZ" };

/** A deadline shows as the local date, or a dash when missing or unreadable. */
export function deadlineText(deadline: string | undefined, locale: AppLocale): string {
  const time = deadline === undefined ? Number.NaN : Date.parse(deadline);
  return Number.isNaN(time) ? "—" : new Date(time).toLocaleDateString(dateLocales[locale]);
}

/** The students table's columns, as the school's type organises and charges its students. */
export function studentColumns({
  config,
  locale,
  texts,
  onClassClick,
  menu,
}: {
  config: SchoolConfig;
  locale: AppLocale;
  texts: StudentColumnTexts;
  onClassClick: (classId: string) => void;
  menu: (student: StudentRow) => React.ReactNode;
}): ListColumn<StudentRow>[] {
  const columns: ListColumn<StudentRow>[] = [
    column.accessor((student) => `${student.name} ${student.last}`, {
      id: "fullName",
      header: ({ column: sorted }) => <SortableHeader column={sorted} label={texts.header("name")} />,
      sortFn: "text",
      cell: ({ row: { original: student } }) => (
        <NameCell
          name={student.name}
          last={student.last}
          username={student.username}
          picture={student.profilePicture}
        />
      ),
    }),
    column.display({
      id: "contact",
      header: texts.header("contact"),
      cell: ({ row: { original: student } }) => (
        <ContactCell email={student.email} phone={student.phoneNumber} />
      ),
    }),
    config.structure === "grouped"
      ? column.display({
          id: "group",
          header: texts.header("level"),
          cell: ({ row: { original: student } }) => student.group?.title || "—",
        })
      : column.display({
          id: "classrooms",
          header: texts.header("classrooms"),
          cell: ({ row: { original: student } }) => (
            <ChipList
              items={student.classrooms ?? []}
              labelOf={(unit) => unit.title}
              onChipClick={(unit) => onClassClick(unit._id)}
            />
          ),
        }),
  ];
  if (config.hasStudentPayments) {
    columns.push(
      column.display({
        id: "paymentStatus",
        header: texts.header("paymentStatus"),
        cell: ({ row: { original: student } }) =>
          student.paymentStatus ? <PaymentStatusBadge status={student.paymentStatus} /> : "—",
      }),
      config.payment === "elements"
        ? column.display({
            id: "deadline",
            header: texts.header("deadline"),
            cell: ({ row: { original: student } }) => (
              <span className="tabular-nums">{deadlineText(student.deadline, locale)}</span>
            ),
          })
        : column.display({
            id: "debtValue",
            header: texts.header("debtValue"),
            cell: ({ row: { original: student } }) => (
              <span className="tabular-nums" dir="ltr">
                {debtText(student.debt, locale, texts.currency)}
              </span>
            ),
          }),
    );
  }
  columns.push(
    column.display({
      id: "actions",
      header: () => <span className="sr-only">{texts.header("actions")}</span>,
      cell: ({ row: { original: student } }) => <div className="text-end">{menu(student)}</div>,
    }),
  );
  return columns;
}
