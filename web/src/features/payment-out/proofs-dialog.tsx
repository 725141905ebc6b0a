"use client";

import type { ClassroomRevenueProof, HourProof, SalaryCalculation, SessionProof } from "@kelto/contract";
import { ChevronDown, Printer } from "lucide-react";
import { useTranslations } from "next-intl";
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
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/components/ui/table";
import type { AppLocale } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import { formatMoney } from "@/lib/format";
import { contractKind } from "./payment-out-rules";

export interface ProofsDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  locale: AppLocale;
  teacherName: string;
  start: string;
  end: string;
  calculation: SalaryCalculation | null;
  onPrint: () => void;
}

const dateLocales: Record<AppLocale, string> = { en: "en-GB", fr: "fr-DZ", ar: "ar-DZ" };

/** The itemised proof of a calculated salary: per class and receipt, or per session. */
export function ProofsDialog({
  open,
  onOpenChange,
  locale,
  teacherName,
  start,
  end,
  calculation,
  onPrint,
}: ProofsDialogProps) {
  const t = useTranslations("paymentOut.proofs");
  const [openClass, setOpenClass] = useState<string | null>(null);
  const dzd = (amount: number) => formatMoney(amount, locale, "DZD");
  const day = (instant: number) =>
    new Date(instant).toLocaleDateString(dateLocales[locale], { numberingSystem: "latn" });
  const kind = contractKind(calculation?.stats);
  const proofs = calculation?.proofs ?? [];
  const classes = proofs.flatMap((proof): ClassroomRevenueProof[] =>
    "classroomRevenue" in proof ? [proof] : [],
  );
  const sessions = proofs.flatMap((proof): (SessionProof | HourProof)[] =>
    "eventId" in proof ? [proof] : [],
  );

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-h-[85vh] max-w-2xl overflow-y-auto">
        <DialogHeader>
          <DialogTitle>{t("title")}</DialogTitle>
          <DialogDescription>{t("description")}</DialogDescription>
        </DialogHeader>
        <dl className="grid gap-1 rounded-md border p-3 text-sm sm:grid-cols-3">
          <div>
            <dt className="text-xs text-muted-foreground">{t("teacher")}</dt>
            <dd className="font-medium">{teacherName.trim() || t("notAvailable")}</dd>
          </div>
          <div>
            <dt className="text-xs text-muted-foreground">{t("period")}</dt>
            <dd className="font-medium tabular-nums" dir="ltr">
              {start} - {end}
            </dd>
          </div>
          <div>
            <dt className="text-xs text-muted-foreground">{t("calculatedAmount")}</dt>
            <dd className="font-semibold tabular-nums text-primary" dir="ltr">
              {dzd(calculation?.amount ?? 0)}
            </dd>
          </div>
        </dl>
        {kind === "fixed" ? <p className="text-sm text-muted-foreground">{t("fixed")}</p> : null}
        {kind === "share" ? (
          <section className="grid gap-2">
            <h3 className="text-sm font-semibold">{t("revenueBreakdown")}</h3>
            {classes.map((proof) => {
              const expanded = openClass === proof.classroomId;
              return (
                <div key={proof.classroomId} className="rounded-md border">
                  <button
                    type="button"
                    aria-expanded={expanded}
                    onClick={() => setOpenClass(expanded ? null : proof.classroomId)}
                    className="flex w-full items-center justify-between gap-3 px-3 py-2 text-start text-sm hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring"
                  >
                    <span>
                      <span className="block font-medium">{proof.classroomName || t("classroom")}</span>
                      <span className="text-xs text-muted-foreground" dir="ltr">
                        {t("classroomRevenue")}: {dzd(proof.classroomRevenue)}
                      </span>
                    </span>
                    <span className="flex items-center gap-2">
                      <span className="font-semibold text-success tabular-nums" dir="ltr">
                        +{dzd(proof.teacherShare)}
                      </span>
                      <ChevronDown
                        aria-hidden
                        className={cn("size-4 transition-transform", expanded && "rotate-180")}
                      />
                    </span>
                  </button>
                  {expanded ? (
                    <div className="border-t px-3 py-2">
                      <p className="mb-1 text-xs font-medium">
                        {t("receipts")} ({proof.receipts.length})
                      </p>
                      {proof.receipts.length === 0 ? (
                        <p className="text-sm text-muted-foreground">{t("noReceipts")}</p>
                      ) : (
                        <Table>
                          <TableHeader>
                            <TableRow>
                              <TableHead>{t("receiptId")}</TableHead>
                              <TableHead>{t("sender")}</TableHead>
                              <TableHead>{t("dateColumn")}</TableHead>
                              <TableHead className="text-end">{t("value")}</TableHead>
                            </TableRow>
                          </TableHeader>
                          <TableBody>
                            {proof.receipts.map((receipt) => (
                              <TableRow key={receipt.receiptId}>
                                <TableCell className="font-mono text-xs">
                                  {receipt.receiptId.slice(-8)}
                                </TableCell>
                                <TableCell>
                                  {`${receipt.sender?.name ?? ""} ${receipt.sender?.last ?? ""}`.trim() ||
                                    "—"}
                                </TableCell>
                                <TableCell className="tabular-nums">{day(receipt.date)}</TableCell>
                                <TableCell className="text-end tabular-nums" dir="ltr">
                                  {dzd(receipt.value)}
                                </TableCell>
                              </TableRow>
                            ))}
                          </TableBody>
                        </Table>
                      )}
                    </div>
                  ) : null}
                </div>
              );
            })}
          </section>
        ) : null}
        {kind === "bySession" || kind === "byHour" ? (
          <section className="grid gap-2">
            <h3 className="text-sm font-semibold">
              {t(kind === "byHour" ? "hoursBreakdown" : "sessionsBreakdown")}
            </h3>
            <Table>
              <TableHeader>
                <TableRow>
                  <TableHead>{t("dateColumn")}</TableHead>
                  <TableHead>{t("classroomColumn")}</TableHead>
                  {kind === "byHour" ? <TableHead>{t("duration")}</TableHead> : null}
                  <TableHead className="text-end">{t("amount")}</TableHead>
                </TableRow>
              </TableHeader>
              <TableBody>
                {sessions.map((session) => (
                  <TableRow key={session.eventId}>
                    <TableCell className="tabular-nums">{day(session.date)}</TableCell>
                    <TableCell>{session.classroomName ?? ""}</TableCell>
                    {kind === "byHour" ? (
                      <TableCell className="tabular-nums">
                        {"durationHours" in session
                          ? formatMoney(session.durationHours, locale, t("hours"))
                          : ""}
                      </TableCell>
                    ) : null}
                    <TableCell className="text-end text-success tabular-nums" dir="ltr">
                      +{dzd(session.amount)}
                    </TableCell>
                  </TableRow>
                ))}
              </TableBody>
            </Table>
          </section>
        ) : null}
        <DialogFooter>
          <Button variant="outline" onClick={() => onOpenChange(false)}>
            {t("close")}
          </Button>
          <Button onClick={onPrint}>
            <Printer aria-hidden />
            {t("print")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
