"use client";

import type { StaffRow } from "@kelto/contract";
import { Check } from "lucide-react";
import { ContactCell, type ListColumn, listColumns, NameCell } from "@/components/list";
import { Badge } from "@/components/ui/badge";
import type { AppLocale } from "@/lib/app-config";
import { amountText } from "./staff-list";

const column = listColumns<StaffRow>();

export interface StaffColumnTexts {
  header(
    key: "name" | "contact" | "userType" | "role" | "salaryAmount" | "paymentStatus" | "debt" | "actions",
  ): string;
  /** The word of a user type, role or payment status, or null when the list does not know it. */
  userType(value: string): string | null;
  role(value: string): string | null;
  status(value: "paid" | "debt" | "unconfigured"): string;
  currency: string;
  locale: AppLocale;
}

/** A member's pay this period; no status reads as unconfigured, a word the list does not know as sent. */
export function StaffStatusBadge({
  status,
  texts,
}: {
  status: string | null | undefined;
  texts: StaffColumnTexts;
}) {
  if (status === "paid")
    return (
      <Badge variant="success">
        <Check aria-hidden />
        {texts.status("paid")}
      </Badge>
    );
  if (status === "debt") return <Badge variant="warning">{texts.status("debt")}</Badge>;
  if (!status || status === "unconfigured")
    return <Badge variant="secondary">{texts.status("unconfigured")}</Badge>;
  return <Badge variant="secondary">{status}</Badge>;
}

export function staffColumns({
  texts,
  menu,
}: {
  texts: StaffColumnTexts;
  menu: (member: StaffRow) => React.ReactNode;
}): ListColumn<StaffRow>[] {
  return [
    column.display({
      id: "fullName",
      header: texts.header("name"),
      cell: ({ row: { original: member } }) => (
        <NameCell
          name={member.name}
          last={member.last}
          username={member.username}
          picture={member.profilePicture}
        />
      ),
    }),
    column.display({
      id: "contact",
      header: texts.header("contact"),
      cell: ({ row: { original: member } }) => (
        <ContactCell email={member.email} phone={member.phoneNumber} />
      ),
    }),
    column.display({
      id: "userType",
      header: texts.header("userType"),
      cell: ({ row: { original: member } }) =>
        (member.userType ? texts.userType(member.userType) : null) ?? "—",
    }),
    column.display({
      id: "role",
      header: texts.header("role"),
      cell: ({ row: { original: member } }) => (member.role ? texts.role(member.role) : null) ?? "—",
    }),
    column.display({
      id: "salaryAmount",
      header: texts.header("salaryAmount"),
      cell: ({ row: { original: member } }) => (
        <span className="tabular-nums" dir="ltr">
          {amountText(member.salaryAmount, texts.locale, texts.currency)}
        </span>
      ),
    }),
    column.display({
      id: "paymentStatus",
      header: texts.header("paymentStatus"),
      cell: ({ row: { original: member } }) => (
        <StaffStatusBadge status={member.paymentStatus} texts={texts} />
      ),
    }),
    column.display({
      id: "debt",
      header: texts.header("debt"),
      cell: ({ row: { original: member } }) => (
        <span className="tabular-nums" dir="ltr">
          {amountText(member.debt, texts.locale, texts.currency)}
        </span>
      ),
    }),
    column.display({
      id: "actions",
      header: () => <span className="sr-only">{texts.header("actions")}</span>,
      cell: ({ row: { original: member } }) => <div className="text-end">{menu(member)}</div>,
    }),
  ];
}
