"use client";

import type { PaymentStatus } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { Badge, type BadgeProps } from "@/components/ui/badge";

const variants: Record<PaymentStatus, BadgeProps["variant"]> = {
  paid: "success",
  debt: "warning",
  unpaid: "error",
  free: "secondary",
  notEnrolled: "secondary",
  unconfigured: "secondary",
};

export function PaymentStatusBadge({ status }: { status: PaymentStatus }) {
  const t = useTranslations("AttendanceScanner.paymentStatus");
  return <Badge variant={variants[status]}>{t(status)}</Badge>;
}
