"use client";

import type { TeacherRow } from "@kelto/contract";
import {
  ChipList,
  ContactCell,
  type ListColumn,
  listColumns,
  NameCell,
  SortableHeader,
} from "@/components/list";
import { MaskedValue } from "@/features/pin-lock";
import type { AppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";
import { type SalaryWords, salaryAmountText } from "./salary-text";
import { TeacherPaymentBadge } from "./teacher-payment-badge";

const column = listColumns<TeacherRow>();

export type TeacherColumnKey =
  | "name"
  | "contact"
  | "classrooms"
  | "salaryType"
  | "salaryAmount"
  | "paymentStatus"
  | "debtValue"
  | "actions";

export interface TeacherColumnTexts extends SalaryWords {
  header(key: TeacherColumnKey): string;
  /** The label of a salary type, or undefined for a type the list does not know. */
  salaryType(type: string): string | undefined;
}

/** A debt shows as money, or a dash when there is none. */
export function debtText(debt: number | undefined, locale: AppLocale, currency: string): string | null {
  return debt === undefined || !Number.isFinite(debt) || debt === 0
    ? null
    : formatMoney(debt, locale, currency);
}

/** The teachers table: who they are, what they teach, how they are paid and what the school owes them. */
export function teacherColumns({
  locale,
  texts,
  menu,
}: {
  locale: AppLocale;
  texts: TeacherColumnTexts;
  menu: (teacher: TeacherRow) => React.ReactNode;
}): ListColumn<TeacherRow>[] {
  return [
    column.accessor((teacher) => `${teacher.name} ${teacher.last}`, {
      id: "fullName",
      header: ({ column: sorted }) => <SortableHeader column={sorted} label={texts.header("name")} />,
      sortFn: "text",
      cell: ({ row: { original: teacher } }) => (
        <NameCell
          name={teacher.name}
          last={teacher.last}
          username={teacher.username}
          picture={teacher.profilePicture}
        />
      ),
    }),
    column.display({
      id: "contact",
      header: texts.header("contact"),
      cell: ({ row: { original: teacher } }) => (
        <ContactCell email={teacher.email} phone={teacher.phoneNumber} />
      ),
    }),
    column.display({
      id: "classrooms",
      header: texts.header("classrooms"),
      cell: ({ row: { original: teacher } }) => (
        <ChipList items={teacher.classrooms ?? []} labelOf={(unit) => unit.title} />
      ),
    }),
    column.display({
      id: "salaryType",
      header: texts.header("salaryType"),
      cell: ({ row: { original: teacher } }) =>
        (teacher.salaryType ? texts.salaryType(teacher.salaryType) : undefined) ?? "—",
    }),
    column.display({
      id: "salaryAmount",
      header: texts.header("salaryAmount"),
      cell: ({ row: { original: teacher } }) => {
        const text = salaryAmountText(teacher.salaryType, teacher.salaryAmount, locale, texts);
        return text === "—" ? (
          text
        ) : (
          <span className="tabular-nums" dir="ltr">
            <MaskedValue>{text}</MaskedValue>
          </span>
        );
      },
    }),
    column.display({
      id: "paymentStatus",
      header: texts.header("paymentStatus"),
      cell: ({ row: { original: teacher } }) => <TeacherPaymentBadge status={teacher.paymentStatus} />,
    }),
    column.display({
      id: "debtValue",
      header: texts.header("debtValue"),
      cell: ({ row: { original: teacher } }) => {
        const text = debtText(teacher.debt, locale, texts.currency);
        return text === null ? (
          "—"
        ) : (
          <span className="tabular-nums" dir="ltr">
            <MaskedValue>{text}</MaskedValue>
          </span>
        );
      },
    }),
    column.display({
      id: "actions",
      header: () => <span className="sr-only">{texts.header("actions")}</span>,
      cell: ({ row: { original: teacher } }) => <div className="text-end">{menu(teacher)}</div>,
    }),
  ];
}
