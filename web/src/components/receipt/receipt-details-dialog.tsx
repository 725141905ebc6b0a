"use client";

import type { Receipt } from "@kelto/contract";
import { ArrowDownLeft, ArrowUpRight, Printer } from "lucide-react";
import { useState } from "react";
import { Button } from "@/components/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Spinner } from "@/components/ui/spinner";
import { alert } from "@/lib/alerts";
import { cn } from "@/lib/class-names";
import { printFailureWorthTelling, printReceipt } from "./print-receipt";
import type { ReceiptTone } from "./receipt-fields";
import { paymentsReading, type ReceiptReading, type ReceiptTexts, receiptView } from "./receipt-view";
import { useReceiptTexts } from "./use-receipt-texts";

/**
 * The one receipt view: the payments list, the payment wizard, the notifications and the profiles'
 * payment histories open it.
 *
 * - `receipt`: the receipt to show; without one (and not `loading`) the dialog shows nothing.
 * - `open`, `onClose`: the dialog's state, held by the caller.
 * - `loading`: the receipt is still being read: a spinner in its place, and Print disabled.
 * - `reading`: how the fields read (`paymentsReading` by default, `historyReading` for the profiles).
 * - `texts`: labels the caller words differently (a profile's own namespace); the rest come from the
 *   catalogue's `payments` namespace.
 */
export interface ReceiptDetailsDialogProps {
  receipt: Receipt | null | undefined;
  open: boolean;
  onClose: () => void;
  loading?: boolean;
  reading?: ReceiptReading;
  texts?: Partial<ReceiptTexts>;
  /** Where the focus goes as the dialog closes, when what opened it is gone or disabled. */
  onCloseAutoFocus?: (event: Event) => void;
}

const pillTones: Record<ReceiptTone, string> = {
  success: "bg-success-soft text-success",
  pending: "bg-warning-soft text-warning",
  failed: "bg-error-soft text-error",
};

export function ReceiptDetailsDialog({
  receipt,
  open,
  onClose,
  loading = false,
  reading = paymentsReading,
  texts: overrides,
  onCloseAutoFocus,
}: ReceiptDetailsDialogProps) {
  const catalogue = useReceiptTexts();
  const texts: ReceiptTexts = overrides ? { ...catalogue.texts, ...overrides } : catalogue.texts;
  const { locale } = catalogue;
  const [printing, setPrinting] = useState(false);
  if (!receipt && !loading) return null;
  const view = receipt ? receiptView(receipt, texts, locale, reading) : undefined;

  async function print() {
    if (!receipt || printing) return;
    setPrinting(true);
    try {
      const printed = await printReceipt(receipt, { texts, locale, reading });
      if (printFailureWorthTelling(printed)) {
        alert({ status: "error", message: printed.error, position: "top-center" });
      }
    } finally {
      setPrinting(false);
    }
  }

  return (
    <Dialog open={open} onOpenChange={(next) => (next ? undefined : onClose())}>
      <DialogContent className="max-w-[400px] gap-4 p-5" onCloseAutoFocus={onCloseAutoFocus}>
        <DialogHeader>
          <DialogTitle>{texts.title}</DialogTitle>
          <DialogDescription className="sr-only">
            {view ? `${view.shortId} ${view.money}` : ""}
          </DialogDescription>
        </DialogHeader>
        {view === undefined ? (
          <div className="flex h-48 items-center justify-center">
            <Spinner label={texts.loading} className="size-6 text-muted-foreground" />
          </div>
        ) : (
          <div className="flex flex-col gap-4" data-testid="receipt-details">
            <div
              className={cn(
                "flex flex-col items-center gap-1.5 rounded-xl px-4 py-5 text-center text-white",
                view.moneyIn ? "bg-primary" : "bg-orange-500 dark:bg-orange-600",
              )}
            >
              <span className="flex size-9 items-center justify-center rounded-full bg-white/20">
                {view.moneyIn ? (
                  <ArrowDownLeft className="size-5" aria-hidden />
                ) : (
                  <ArrowUpRight className="size-5" aria-hidden />
                )}
              </span>
              <span className="text-2xl font-bold tabular-nums" dir="ltr" data-field="amount">
                {view.money}
              </span>
              <span className="text-xs text-white/85 tabular-nums" dir="ltr">
                {view.dateTime}
              </span>
              <span
                className={cn("mt-1 rounded-full px-2.5 py-0.5 text-xs font-semibold", pillTones[view.tone])}
                data-field="status"
              >
                {view.statusLabel}
              </span>
            </div>

            <dl className="grid grid-cols-2 gap-3 rounded-lg border p-3 text-sm">
              <div className="min-w-0">
                <dt className="text-xs text-muted-foreground">{texts.sender}</dt>
                <dd className="font-medium wrap-anywhere" data-field="sender">
                  <bdi>{view.sender}</bdi>
                </dd>
              </div>
              <div className="min-w-0 text-end">
                <dt className="text-xs text-muted-foreground">{texts.receiver}</dt>
                <dd className="font-medium wrap-anywhere" data-field="receiver">
                  <bdi>{view.receiver}</bdi>
                </dd>
              </div>
            </dl>

            <dl className="flex flex-col divide-y text-sm">
              {view.rows.map((row) => (
                <div key={row.label} className="flex items-start justify-between gap-4 py-1.5">
                  <dt className="shrink-0 text-muted-foreground">{row.label}</dt>
                  <dd className="text-end font-medium wrap-anywhere">
                    <bdi>{row.value}</bdi>
                  </dd>
                </div>
              ))}
            </dl>

            {view.note ? (
              <div className="rounded-lg bg-muted p-3 text-sm">
                <p className="text-xs text-muted-foreground">{texts.note}</p>
                <p className="wrap-anywhere whitespace-pre-line">{view.note}</p>
              </div>
            ) : null}

            <p className="flex flex-col items-center text-xs text-muted-foreground">
              <span className="font-semibold text-foreground" dir="ltr">
                {view.shortId}
              </span>
              {texts.platform}
            </p>
          </div>
        )}
        <DialogFooter>
          <Button variant="outline" onClick={onClose}>
            {texts.close}
          </Button>
          <Button onClick={print} disabled={view === undefined || printing}>
            {printing ? <Spinner /> : <Printer aria-hidden />}
            {texts.print}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
