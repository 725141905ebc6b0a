"use client";

import { getReceipt, getTeacherReceipts, type Receipt } from "@kelto/contract";
import { useLocale, useTranslations } from "next-intl";
import { useRef, useState } from "react";
import { PaymentHistory, useReceiptHistory } from "@/components/profile";
import { historyReading, ReceiptDetailsDialog } from "@/components/receipt";
import { useOperation } from "@/lib/request";

/** The money between the school and a teacher, twenty receipts at a time, each opening its details. */
export function TeacherPaymentsTab({ teacherId }: { teacherId: string }) {
  const t = useTranslations("teacherProfile.payments");
  const locale = useLocale();
  const history = useReceiptHistory({
    operation: getTeacherReceipts,
    bodyOf: (pagination) => ({ teacherId, pagination }),
    key: teacherId,
    firstPage: 20,
    nextPage: 20,
  });
  const [details, setDetails] = useState<{ open: boolean; receipt: Receipt | null }>({
    open: false,
    receipt: null,
  });
  const read = useOperation(getReceipt, { alert: false });
  const latest = useRef(0);

  function open(receiptId: string) {
    const call = ++latest.current;
    setDetails({ open: true, receipt: null });
    read.mutate(
      { receiptId },
      {
        onSuccess: ({ reply, response, succeeded }) => {
          if (call !== latest.current) return;
          const payload = (response as { payload?: unknown } | null)?.payload;
          const receipt =
            reply.payload?.receipt ??
            (payload !== null && typeof payload === "object" && "_id" in payload
              ? (payload as Receipt)
              : null);
          if (!succeeded || receipt === null) {
            setDetails({ open: false, receipt: null });
            return;
          }
          setDetails({ open: true, receipt });
        },
        onError: () => {
          if (call === latest.current) setDetails({ open: false, receipt: null });
        },
      },
    );
  }

  return (
    <>
      <PaymentHistory
        history={history}
        summary={[
          { label: t("totalAmount"), stat: "totalAmount" },
          { label: t("paymentIn"), stat: "totalFromTeacherToSchool" },
          { label: t("paymentOut"), stat: "totalFromSchoolToTeacher" },
        ]}
        isOutgoing={(receipt) => receipt.type !== "broker"}
        typeText={(receipt) => receipt.type ?? ""}
        statusText={(receipt) => receipt.status ?? ""}
        dateText={(receipt) =>
          receipt.date === undefined ? "—" : new Date(receipt.date).toLocaleDateString(locale)
        }
        onOpen={(receipt) => open(receipt._id)}
      />
      <ReceiptDetailsDialog
        open={details.open}
        receipt={details.receipt}
        loading={details.open && details.receipt === null}
        reading={historyReading}
        onClose={() => {
          latest.current++;
          setDetails({ open: false, receipt: null });
        }}
      />
    </>
  );
}
