"use client";

import { getReceipt, type Receipt, receipt as receiptSchema } from "@kelto/contract";
import { useRef, useState } from "react";
import { useOperation } from "@/lib/request";

/** The receipt of a reply: the payload's `receipt`, else the payload itself. */
export function receiptOf(response: unknown): Receipt | undefined {
  const payload = (response as { payload?: { receipt?: unknown } } | null)?.payload;
  const read = receiptSchema.safeParse(payload?.receipt ?? payload);
  return read.success ? read.data : undefined;
}

/**
 * One receipt of a payment history opened in the receipt view: read when pressed, with a spinner
 * meanwhile. Only the receipt pressed last fills the view; a failed read closes it.
 */
export function useReceiptDetails() {
  const [details, setDetails] = useState<{ open: boolean; receipt: Receipt | null }>({
    open: false,
    receipt: null,
  });
  const reading = useRef<string | null>(null);
  const read = useOperation(getReceipt, { alert: false });

  function open(receiptId: string) {
    reading.current = receiptId;
    setDetails({ open: true, receipt: null });
    read.mutate(
      { receiptId },
      {
        onSuccess: ({ response, succeeded }) => {
          if (reading.current !== receiptId) return;
          const receipt = succeeded ? receiptOf(response) : undefined;
          setDetails(receipt ? { open: true, receipt } : { open: false, receipt: null });
        },
        onError: () => {
          if (reading.current === receiptId) setDetails({ open: false, receipt: null });
        },
      },
    );
  }

  return {
    open,
    dialog: {
      open: details.open,
      receipt: details.receipt,
      loading: details.open && details.receipt === null,
      onClose: () => {
        reading.current = null;
        setDetails((held) => ({ ...held, open: false }));
      },
    },
  };
}
