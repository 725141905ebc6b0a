"use client";

import type { AttendanceRecord } from "@kelto/contract";
import { format } from "date-fns";
import { Check, X } from "lucide-react";
import { useTranslations } from "next-intl";
import { justificationMark, studentName } from "@/components/justification";
import { Avatar } from "@/components/ui/avatar";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { cn } from "@/lib/class-names";

const markLook = {
  accepted: "bg-success-soft text-success",
  refused: "bg-error-soft text-error",
  neutral: "bg-muted text-muted-foreground",
} as const;

const paymentLook: Record<string, "success" | "warning" | "error"> = {
  paid: "success",
  debt: "warning",
  unpaid: "error",
};

export type AttendanceRowProps = {
  record: AttendanceRecord;
  meal: boolean;
  showPayment: boolean;
  onOpen: () => void;
  onPresence: (isPresent: boolean) => void;
};

/** One student of an event: presence, justification mark, payment standing and quick buttons. */
export function AttendanceRow({ record, meal, showPayment, onOpen, onPresence }: AttendanceRowProps) {
  const t = useTranslations("calendar.details");
  const name = studentName(record, t("student"));
  const mark = justificationMark(record);
  const payment = record.relation?.paymentStatus ?? record.payment?.status ?? null;
  const presence =
    record.isPresent === true
      ? { text: meal ? t("ate") : t("present"), variant: "success" as const }
      : record.isPresent === false
        ? { text: meal ? t("didntEat") : t("absent"), variant: "error" as const }
        : { text: t("unmarked"), variant: "secondary" as const };
  return (
    <li className="flex items-center gap-3 rounded-lg border bg-card px-3 py-2">
      <button
        type="button"
        onClick={onOpen}
        aria-label={t("openJustification", { name })}
        className="flex min-w-0 flex-1 items-center gap-3 text-start rounded-md focus-visible:outline-2 focus-visible:outline-ring"
      >
        <Avatar src={record.student?.profilePicture} alt={name} fallback={name.charAt(0)} />
        <span className="min-w-0 flex-1">
          <span className="block truncate text-sm font-medium">{name}</span>
          {typeof record.presentTime === "number" ? (
            <span className="block text-xs text-muted-foreground">
              {t("checkedInAt", { time: format(record.presentTime, "HH:mm") })}
            </span>
          ) : null}
        </span>
        <Badge variant={presence.variant}>{presence.text}</Badge>
        {mark === null ? null : (
          <span
            title={t("justifiedHint")}
            className={cn(
              "inline-flex size-5 items-center justify-center rounded-full text-xs font-bold",
              markLook[mark],
            )}
            data-mark={mark}
          >
            {t("justified")}
          </span>
        )}
        {showPayment && payment ? (
          <Badge variant={paymentLook[payment] ?? "secondary"}>
            {payment in paymentLook ? t(`paymentStatuses.${payment as "paid" | "debt" | "unpaid"}`) : payment}
          </Badge>
        ) : null}
      </button>
      <div className="flex shrink-0 gap-1">
        <Button
          size="icon"
          variant="ghost"
          className="text-success"
          aria-label={meal ? t("ate") : t("markPresent")}
          aria-pressed={record.isPresent === true}
          onClick={() => onPresence(true)}
        >
          <Check />
        </Button>
        <Button
          size="icon"
          variant="ghost"
          className="text-error"
          aria-label={meal ? t("didntEat") : t("markAbsent")}
          aria-pressed={record.isPresent === false}
          onClick={() => onPresence(false)}
        >
          <X />
        </Button>
      </div>
    </li>
  );
}
