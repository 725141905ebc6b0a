"use client";

import { Check } from "lucide-react";
import { useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";

/** Where a teacher stands with their salary; no status reads "Unconfigured", an unknown one as sent. */
export function TeacherPaymentBadge({ status }: { status: string | undefined }) {
  const t = useTranslations("teachers");
  if (status === "paid") {
    return (
      <Badge variant="success">
        <Check aria-hidden />
        {t("paymentStatuses.paid")}
      </Badge>
    );
  }
  if (status === "debt") return <Badge variant="warning">{t("paymentStatuses.debt")}</Badge>;
  return (
    <Badge variant="secondary" className="opacity-70">
      {status === undefined || status === "unconfigured" ? t("paymentStatuses.unconfigured") : status}
    </Badge>
  );
}
