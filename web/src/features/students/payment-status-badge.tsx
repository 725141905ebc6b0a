"use client";

import { Check } from "lucide-react";
import { useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";

const looks = {
  paid: { variant: "success", check: true },
  unpaid: { variant: "error", check: false },
  debt: { variant: "warning", check: false },
  notEnrolled: { variant: "secondary", check: false },
  free: { variant: "success", check: false },
} as const;

type KnownStatus = keyof typeof looks;

function isKnown(status: string): status is KnownStatus {
  return Object.hasOwn(looks, status);
}

/** A student's payment status; a word the list does not know shows as sent, greyed, with a dot. */
export function PaymentStatusBadge({ status }: { status: string }) {
  const t = useTranslations("students");
  if (!isKnown(status)) {
    return (
      <Badge variant="secondary">
        <span aria-hidden className="size-1.5 rounded-full bg-current" />
        {status}
      </Badge>
    );
  }
  const look = looks[status];
  return (
    <Badge variant={look.variant}>
      {look.check ? <Check aria-hidden /> : null}
      {t(`paymentStatuses.${status}`)}
    </Badge>
  );
}
