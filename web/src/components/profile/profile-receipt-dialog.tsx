"use client";

/**
 * The details of one receipt of a profile's payment history, read with `/payment/get-receipt` when
 * `receiptId` is set; a spinner stands in while it loads and Print waits for it.
 *
 * Props: `receiptId` (null closes the dialog), `onClose`.
 */

import { getReceipt, type Receipt } from "@kelto/contract";
import { useEffect, useState } from "react";
import { historyReading, ReceiptDetailsDialog } from "@/components/receipt";
import { useOperation } from "@/lib/request";

function receiptOf(response: unknown): Receipt | undefined {
  const payload = (response as { payload?: unknown } | null)?.payload;
  const candidate =
    typeof payload === "object" && payload !== null && "receipt" in payload
      ? (payload as { receipt: unknown }).receipt
      : payload;
  return typeof candidate === "object" && candidate !== null && "_id" in candidate
    ? (candidate as Receipt)
    : undefined;
}

export function ProfileReceiptDialog({
  receiptId,
  onClose,
}: {
  receiptId: string | null;
  onClose: () => void;
}) {
  const [receipt, setReceipt] = useState<Receipt | null>(null);
  const read = useOperation(getReceipt, { alert: false });
  const mutate = read.mutate;

  useEffect(() => {
    setReceipt(null);
    if (receiptId === null) return;
    let current = true;
    mutate(
      { receiptId },
      {
        onSuccess: ({ response, succeeded }) => {
          if (!current) return;
          const found = succeeded ? receiptOf(response) : undefined;
          if (found === undefined) onClose();
          else setReceipt(found);
        },
        onError: () => {
          if (current) onClose();
        },
      },
    );
    return () => {
      current = false;
    };
  }, [receiptId, mutate, onClose]);

  return (
    <ReceiptDetailsDialog
      receipt={receipt}
      open={receiptId !== null}
      onClose={onClose}
      loading={receiptId !== null && receipt === null}
      reading={historyReading}
    />
  );
}
