"use client";

import { useTranslations } from "next-intl";
import { FilterDialog } from "@/components/profile";
import { type PaymentStatus, paymentStatuses } from "./payment-status-options";

export interface PaymentStatusFilterDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  selected: readonly PaymentStatus[];
  onApply: (statuses: PaymentStatus[]) => void;
}

const isPaymentStatus = (value: string): value is PaymentStatus =>
  (paymentStatuses as readonly string[]).includes(value);

/** Chooses the payment statuses a list is narrowed to: the filter dialog with their one group. */
export function PaymentStatusFilterDialog({
  open,
  onOpenChange,
  selected,
  onApply,
}: PaymentStatusFilterDialogProps) {
  const t = useTranslations("listsTable");
  const title = t("paymentStatus");
  const options = paymentStatuses.map((value) => ({ value, label: t(`paymentStatuses.${value}`) }));
  return (
    <FilterDialog
      open={open}
      onOpenChange={onOpenChange}
      title={title}
      groups={[{ id: "paymentStatus", title, options }]}
      selected={{ paymentStatus: [...selected] }}
      onApply={(choice) => onApply((choice.paymentStatus ?? []).filter(isPaymentStatus))}
    />
  );
}
