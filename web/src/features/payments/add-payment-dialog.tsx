"use client";

import { ArrowDownLeft, ArrowUpRight, type LucideIcon } from "lucide-react";
import { useTranslations } from "next-intl";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { loadPage, localePath } from "@/lib/request";

export const paymentPaths = {
  studentPayment: () => localePath("/u/payments/create-student-payment/"),
  paymentOut: () => localePath("/u/payments/create-payment-out/"),
};

function Choice({ icon: Icon, label, onChoose }: { icon: LucideIcon; label: string; onChoose: () => void }) {
  return (
    <button
      type="button"
      onClick={onChoose}
      className="flex flex-1 flex-col items-center gap-2 rounded-xl border bg-card p-5 text-sm font-medium transition-colors hover:border-primary hover:bg-primary-soft focus-visible:outline-2 focus-visible:outline-ring"
    >
      <span className="flex size-10 items-center justify-center rounded-full bg-primary-soft text-primary">
        <Icon className="size-5" aria-hidden />
      </span>
      {label}
    </button>
  );
}

/** Money in from a student (where the school charges them) or money out; each opens its own page. */
export function AddPaymentDialog({
  open,
  onOpenChange,
  takesStudentPayments,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  takesStudentPayments: boolean;
}) {
  const t = useTranslations("payments");
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t("addPaymentDialog.title")}</DialogTitle>
          <DialogDescription>{t("addPaymentDialog.description")}</DialogDescription>
        </DialogHeader>
        <div className="flex gap-3">
          {takesStudentPayments ? (
            <Choice
              icon={ArrowDownLeft}
              label={t("addPaymentDialog.paymentIn")}
              onChoose={() => loadPage(paymentPaths.studentPayment())}
            />
          ) : null}
          <Choice
            icon={ArrowUpRight}
            label={t("addPaymentDialog.paymentOut")}
            onChoose={() => loadPage(paymentPaths.paymentOut())}
          />
        </div>
      </DialogContent>
    </Dialog>
  );
}
