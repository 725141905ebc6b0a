"use client";

import type { PaymentSummary } from "@kelto/contract";
import { useTranslations } from "next-intl";
import type { ReactNode } from "react";
import { cn } from "@/lib/class-names";
import { PaymentStatusBadge } from "./payment-status-badge";
import { formatDate, useNumberFormats } from "./scan-formats";

type CountedUnit = "sessions" | "hours" | "days";

/** The remaining count, when it is one worth showing: a count of sessions, hours or days. */
export function shownRemaining(payment: PaymentSummary): { count: number; unit: CountedUnit } | null {
  const { remaining, remainingUnit } = payment;
  if (remainingUnit === null || remainingUnit === "money") return null;
  if (typeof remaining !== "number") return null;
  return { count: remaining, unit: remainingUnit };
}

const isOverdue = (payment: PaymentSummary, at: number | undefined) =>
  payment.deadline !== null && at !== undefined && payment.deadline < at;

const leftLabels = { sessions: "sessionsLeft", hours: "hoursLeft", days: "daysLeft" } as const;

function Row({
  label,
  children,
  labelClassName,
}: {
  label: string;
  children: ReactNode;
  labelClassName?: string;
}) {
  return (
    <div className="flex items-center justify-between gap-3 py-1.5">
      <dt className={cn("text-muted-foreground", labelClassName)}>{label}</dt>
      <dd className="text-end font-medium tabular-nums">{children}</dd>
    </div>
  );
}

/** Where the student stands with the class: one row per known figure. `at` is the scan's time. */
export function PaymentPanel({ payment, at }: { payment: PaymentSummary; at?: number }) {
  const t = useTranslations("AttendanceScanner.payment");
  const { number: formatNumber, money } = useNumberFormats();
  const remaining = shownRemaining(payment);
  const overdue = isOverdue(payment, at);
  return (
    <dl className="divide-y rounded-lg border px-3 text-sm" data-testid="payment-panel">
      <Row label={t("payment")}>
        <PaymentStatusBadge status={payment.status} />
      </Row>
      {payment.debt > 0 && (
        <Row label={t("debt")}>
          <span className="text-error">{money(payment.debt)}</span>
        </Row>
      )}
      {payment.totalPrice !== null && payment.totalPrice > 0 && (
        <Row label={t("paid")}>
          {formatNumber(payment.paid)} / {money(payment.totalPrice)}
        </Row>
      )}
      {payment.deadline !== null && (
        <Row
          label={overdue ? t("overdueSince") : t("due")}
          labelClassName={overdue ? "text-error" : undefined}
        >
          <span className={cn(overdue && "text-error")}>{formatDate(payment.deadline)}</span>
        </Row>
      )}
      {remaining !== null && <Row label={t(leftLabels[remaining.unit])}>{formatNumber(remaining.count)}</Row>}
      {payment.remaining === "passed" && payment.debt === 0 && (
        <Row label={t("credit")}>
          <span className="text-warning">{t("usedUp")}</span>
        </Row>
      )}
      {payment.unitPrice !== null && payment.unitPrice > 0 && (
        <Row label={t("unitPrice")}>{money(payment.unitPrice)}</Row>
      )}
    </dl>
  );
}

/** The same summary on one line, for a class among several. */
export function PaymentShortSummary({ payment, at }: { payment: PaymentSummary; at?: number }) {
  const t = useTranslations("AttendanceScanner");
  const { number: formatNumber, money } = useNumberFormats();
  const remaining = shownRemaining(payment);
  const overdue = isOverdue(payment, at);
  const parts: ReactNode[] = [];
  if (payment.debt > 0) {
    parts.push(
      <span key="debt" className="text-error">
        {money(payment.debt)}
      </span>,
    );
  }
  if (payment.deadline !== null) {
    parts.push(
      <span key="deadline" className={cn(overdue && "text-error")}>
        {overdue ? t("payment.overdueSince") : t("payment.due")} {formatDate(payment.deadline)}
      </span>,
    );
  }
  if (remaining !== null) {
    parts.push(
      <span key="remaining">
        {formatNumber(remaining.count)} {t(`units.${remaining.unit}`)}
      </span>,
    );
  } else if (payment.remaining === "passed") {
    parts.push(<span key="remaining">{t("payment.usedUp")}</span>);
  }
  if (parts.length === 0) return null;
  return <span className="flex flex-wrap gap-x-2 text-xs text-muted-foreground">{parts}</span>;
}
