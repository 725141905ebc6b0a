"use client";

import type { FingerName } from "@kelto/contract";
import { Fingerprint, Trash2 } from "lucide-react";
import { useTranslations } from "next-intl";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { CaptureCircle } from "./capture-circle";
import { fingerLabelKey } from "./fingers";
import { HandPicture } from "./hand-picture";
import {
  type EnrolmentError,
  type EnrolmentStudent,
  isBusy,
  useFingerprintEnrolment,
} from "./use-fingerprint-enrolment";

export type FingerprintEnrolmentDialogProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  student: EnrolmentStudent | null;
};

function fullName(student: EnrolmentStudent | null): string {
  if (student === null) return "";
  return [student.name, student.last].filter((part) => part.trim() !== "").join(" ");
}

/** Shows a student's saved fingers and captures a new one with the fingerprint reader. */
export function FingerprintEnrolmentDialog({ open, onOpenChange, student }: FingerprintEnrolmentDialogProps) {
  const t = useTranslations("fingerprint");
  const enrolment = useFingerprintEnrolment(open, student);
  const { phase } = enrolment;
  const busy = isBusy(phase);
  const fingerLabel = (finger: FingerName) => t(`fingers.${fingerLabelKey[finger]}`);
  const errorText = (message: EnrolmentError) =>
    "failure" in message ? t(`errors.${message.failure}`) : t(`state.${message.state}`);

  const back = (
    <Button variant="outline" onClick={enrolment.back} className="self-center">
      {t("back")}
    </Button>
  );

  return (
    <Dialog open={open} onOpenChange={(next) => (busy && !next ? undefined : onOpenChange(next))}>
      <DialogContent
        className="max-w-[460px]"
        showCloseButton={!busy}
        onEscapeKeyDown={(event) => busy && event.preventDefault()}
        onInteractOutside={(event) => busy && event.preventDefault()}
      >
        <DialogHeader>
          <DialogTitle className="flex items-center gap-2">
            <Fingerprint className="size-5 text-primary" aria-hidden />
            {t("title")}
          </DialogTitle>
          <DialogDescription>{fullName(student)}</DialogDescription>
        </DialogHeader>

        {enrolment.supported === false ? (
          <p className="rounded-md border border-warning/40 bg-warning-soft px-3 py-2 text-sm text-warning">
            {t("unsupported")}
          </p>
        ) : null}

        {phase.kind === "list" ? (
          <div className="flex flex-col gap-4">
            {enrolment.loading ? (
              <p className="text-sm text-muted-foreground">{t("loading")}</p>
            ) : enrolment.saved.length > 0 ? (
              <ul className="flex flex-col divide-y rounded-md border">
                {enrolment.saved.map((fingerprint) => (
                  <li key={fingerprint._id} className="flex items-center gap-3 px-3 py-2">
                    <Fingerprint className="size-4 shrink-0 text-success" aria-hidden />
                    <span className="flex min-w-0 flex-1 flex-col">
                      <span className="truncate text-sm font-medium">{fingerLabel(fingerprint.finger)}</span>
                      <span className="text-xs text-muted-foreground">
                        {new Date(fingerprint.createdAt).toLocaleDateString()}
                      </span>
                    </span>
                    <Button
                      variant="ghost"
                      size="sm"
                      className="text-error hover:text-error"
                      onClick={() => void enrolment.remove(fingerprint)}
                    >
                      <Trash2 aria-hidden />
                      {t("remove")}
                    </Button>
                  </li>
                ))}
              </ul>
            ) : null}
            {enrolment.supported === false ? null : (
              <div className="flex flex-col items-center gap-3">
                <p className="text-sm text-muted-foreground">{t("tapFinger")}</p>
                <HandPicture
                  saved={new Set(enrolment.saved.map((fingerprint) => fingerprint.finger))}
                  onPick={(finger) => void enrolment.capture(finger)}
                />
              </div>
            )}
          </div>
        ) : null}

        {phase.kind === "capturing" ? (
          <div className="flex flex-col items-center gap-2 text-center" aria-live="polite">
            <CaptureCircle look="reading" captured={phase.captured} required={phase.required} />
            <p className="text-sm font-medium">{t("placeFinger", { finger: fingerLabel(phase.finger) })}</p>
            <p className="text-xs text-muted-foreground tabular-nums">
              {t("progress", { done: phase.captured, total: phase.required })}
            </p>
            <p className="text-xs text-muted-foreground">{t("liftFinger")}</p>
          </div>
        ) : null}

        {phase.kind === "saving" ? (
          <div className="flex flex-col items-center gap-2 text-center" aria-live="polite">
            <CaptureCircle look="reading" captured={3} required={3} />
            <p className="text-sm font-medium">{t("saving")}</p>
          </div>
        ) : null}

        {phase.kind === "done" ? (
          <div className="flex flex-col items-center gap-3 text-center" aria-live="polite">
            <CaptureCircle look="saved" captured={3} required={3} />
            <p className="text-sm font-medium">
              {t(phase.replaced ? "updated" : "saved", { finger: fingerLabel(phase.finger) })}
            </p>
            {back}
          </div>
        ) : null}

        {phase.kind === "error" ? (
          <div className="flex flex-col gap-3">
            <p
              role="alert"
              className="rounded-md border border-error/40 bg-error-soft px-3 py-2 text-sm text-error"
            >
              {errorText(phase.message)}
            </p>
            {back}
          </div>
        ) : null}
      </DialogContent>
    </Dialog>
  );
}
