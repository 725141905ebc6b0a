"use client";

import { getStudentReceipts } from "@kelto/contract";
import { useLocale, useTranslations } from "next-intl";
import { useCallback, useState } from "react";
import {
  type HistoryEntry,
  PaymentHistory,
  ProfileReceiptDialog,
  useReceiptHistory,
} from "@/components/profile";
import { isOutgoingForStudent } from "./receipt-direction";

const statusKeys = { success: "success", pending: "pending", failed: "failed" } as const;

export function PaymentsTab({ studentId }: { studentId: string }) {
  const t = useTranslations("studentProfile.payments");
  const profile = useTranslations("userProfile");
  const locale = useLocale();
  const [opened, setOpened] = useState<string | null>(null);
  const history = useReceiptHistory({
    operation: getStudentReceipts,
    bodyOf: (pagination) => ({ targetUserId: studentId, pagination }),
    key: studentId,
    firstPage: 10,
    nextPage: 20,
  });
  const close = useCallback(() => setOpened(null), []);

  const typeText = (receipt: HistoryEntry) =>
    receipt.type === "broker"
      ? t("exchange")
      : receipt.type === "vendor"
        ? t("keltoPack")
        : (receipt.type ?? "");
  const statusText = (receipt: HistoryEntry) => {
    const key = statusKeys[receipt.status as keyof typeof statusKeys];
    return key === undefined ? (receipt.status ?? "") : t(key);
  };
  const dateText = (receipt: HistoryEntry) =>
    typeof receipt.date === "number" ? new Date(receipt.date).toLocaleDateString(locale) : "—";

  return (
    <>
      <PaymentHistory
        history={history}
        summary={[
          { label: profile("totalAmount"), stat: "totalAmount" },
          { label: profile("paymentIn"), stat: "totalFromStudentToSchool" },
          { label: profile("paymentOut"), stat: "totalFromSchoolToStudent" },
        ]}
        isOutgoing={(receipt) => isOutgoingForStudent(receipt, studentId)}
        typeText={typeText}
        statusText={statusText}
        dateText={dateText}
        onOpen={(receipt) => setOpened(receipt._id)}
      />
      <ProfileReceiptDialog receiptId={opened} onClose={close} />
    </>
  );
}
