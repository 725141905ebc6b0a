"use client";

import type { ScanItem, ScannedStudent } from "@kelto/contract";
import { CircleAlert, CircleCheck, Fingerprint, Info, ScanLine, Wallet } from "lucide-react";
import { useTranslations } from "next-intl";
import type { ReactNode } from "react";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { cn } from "@/lib/class-names";
import { PaymentStatusBadge } from "./payment-status-badge";
import { PaymentPanel, PaymentShortSummary } from "./payment-summary-view";
import { formatTime } from "./scan-formats";
import type { ResultPhase, ScanPhase, Tone } from "./scan-phase";
import { StudentCard } from "./student-card";

export type ScanDialogActions = {
  onClose(): void;
  /** A class picked in "choose-item", or a session picked in "choose-event". */
  onChoose(id: string): void;
  onAddFingerprint(student: ScannedStudent): void;
  onCollectPayment(student: ScannedStudent, item?: ScanItem): void;
};

const toneIcons: Record<Tone, { icon: typeof Info; className: string }> = {
  success: { icon: CircleCheck, className: "bg-success-soft text-success" },
  info: { icon: Info, className: "bg-information-soft text-information" },
  error: { icon: CircleAlert, className: "bg-error-soft text-error" },
};

/** The outcome of the scan being handled, and the operator's choices. */
export function ScanDialog({ phase, ...actions }: { phase: ScanPhase } & ScanDialogActions) {
  const t = useTranslations("AttendanceScanner");
  const resolving = phase.kind === "resolving";
  return (
    <Dialog
      open={phase.kind !== "idle"}
      onOpenChange={(open) => {
        if (!open && !resolving) actions.onClose();
      }}
    >
      <DialogContent
        className="max-w-[440px] gap-4"
        // Every scan redraws this dialog over the page; a blurred backdrop made each of those
        // frames cost the web view a tenth of a second and more.
        overlayClassName="backdrop-blur-none"
        showCloseButton={!resolving}
        onEscapeKeyDown={(event) => resolving && event.preventDefault()}
        onInteractOutside={(event) => resolving && event.preventDefault()}
        data-testid="scan-dialog"
      >
        {phase.kind === "resolving" && <Resolving finger={phase.scan.kind === "finger"} />}
        {phase.kind === "choose-item" && (
          <>
            <Heading title={t("chooseItem")} description={t("chooseItemDescription")} />
            {phase.student && <StudentActions student={phase.student} {...actions} />}
            <div className="grid gap-2">
              {phase.items.map((item) => (
                <ChoiceButton key={item._id} onClick={() => actions.onChoose(item._id)}>
                  <ItemLine item={item} at={phase.at} />
                </ChoiceButton>
              ))}
            </div>
          </>
        )}
        {phase.kind === "choose-event" && (
          <>
            <Heading title={t("chooseEvent")} description={phase.item?.title ?? ""} />
            {phase.student && (
              <StudentActions
                student={phase.student}
                item={phase.item}
                {...actions}
                withFingerprint={false}
              />
            )}
            {phase.item && (
              <div className="flex flex-wrap items-center gap-2 text-sm">
                <span className="font-medium">{phase.item.title}</span>
                <PaymentStatusBadge status={phase.item.payment.status} />
                <PaymentShortSummary payment={phase.item.payment} at={phase.at} />
              </div>
            )}
            <div className="grid gap-2">
              {phase.events.map((event) => (
                <ChoiceButton key={event._id} onClick={() => actions.onChoose(event._id)}>
                  <span className="font-medium">{event.title}</span>
                  <span className="text-xs text-muted-foreground tabular-nums">
                    {formatTime(event.date)} – {formatTime(event.endTime)}
                  </span>
                </ChoiceButton>
              ))}
            </div>
          </>
        )}
        {phase.kind === "result" && <Result phase={phase} {...actions} />}
      </DialogContent>
    </Dialog>
  );
}

function Heading({ title, description, icon }: { title: string; description: string; icon?: ReactNode }) {
  return (
    <DialogHeader className={cn(icon !== undefined && "items-center text-center pe-0")}>
      {icon}
      <DialogTitle>{title}</DialogTitle>
      <DialogDescription className={cn(description === "" && "sr-only")}>{description}</DialogDescription>
    </DialogHeader>
  );
}

function Resolving({ finger }: { finger: boolean }) {
  const t = useTranslations("AttendanceScanner");
  const Icon = finger ? Fingerprint : ScanLine;
  return (
    <>
      <DialogHeader className="items-center pe-0 text-center">
        <span className="mb-1 flex size-12 items-center justify-center rounded-full bg-primary-soft text-primary">
          <Icon className="size-6" aria-hidden />
        </span>
        <DialogTitle>{t(finger ? "readingFinger" : "readingCard")}</DialogTitle>
        <DialogDescription>{t(finger ? "readingFingerHint" : "readingCardHint")}</DialogDescription>
      </DialogHeader>
      <div className="h-1.5 overflow-hidden rounded-full bg-muted" role="progressbar" aria-busy="true">
        <div className="h-full w-full animate-pulse rounded-full bg-primary" />
      </div>
    </>
  );
}

function Result({ phase, ...actions }: { phase: ResultPhase } & ScanDialogActions) {
  const t = useTranslations("AttendanceScanner");
  const { icon: Icon, className } = toneIcons[phase.tone];
  const description = phase.detail ?? phase.event?.title ?? "";
  const items = phase.items ?? [];
  return (
    <>
      <Heading
        title={t(phase.title)}
        description={description}
        icon={
          <span className={cn("mb-1 flex size-12 items-center justify-center rounded-full", className)}>
            <Icon className="size-6" aria-hidden data-tone={phase.tone} />
          </span>
        }
      />
      {phase.student && <StudentActions student={phase.student} item={phase.item} {...actions} />}
      {phase.item && (
        <p className="text-sm">
          <span className="text-muted-foreground">{t(phase.item.type === "group" ? "group" : "class")}</span>{" "}
          <span className="font-medium">{phase.item.title}</span>
        </p>
      )}
      {phase.payment && <PaymentPanel payment={phase.payment} at={phase.at} />}
      {items.length > 0 && (
        <ul className="grid gap-2">
          {items.map((item) => (
            <li key={item._id} className="rounded-lg border px-3 py-2">
              <ItemLine item={item} at={phase.at} withKind={false} />
            </li>
          ))}
        </ul>
      )}
    </>
  );
}

function StudentActions({
  student,
  item,
  withFingerprint = true,
  onAddFingerprint,
  onCollectPayment,
}: { student: ScannedStudent; item?: ScanItem | undefined; withFingerprint?: boolean } & ScanDialogActions) {
  const t = useTranslations("AttendanceScanner");
  return (
    <div className="grid gap-3">
      <div className="flex flex-wrap gap-2">
        <Button size="sm" variant="outline" onClick={() => onCollectPayment(student, item)}>
          <Wallet aria-hidden />
          {t("collectPayment")}
        </Button>
        {withFingerprint && (
          <Button size="sm" variant="outline" onClick={() => onAddFingerprint(student)}>
            <Fingerprint aria-hidden />
            {t("addFingerprint")}
          </Button>
        )}
      </div>
      <StudentCard student={student} />
    </div>
  );
}

function ItemLine({
  item,
  at,
  withKind = true,
}: {
  item: ScanItem;
  at: number | undefined;
  withKind?: boolean;
}) {
  const t = useTranslations("AttendanceScanner");
  return (
    <span className="grid w-full gap-1 text-start">
      <span className="flex items-center justify-between gap-2">
        <span className="min-w-0">
          <span className="block truncate font-medium">{item.title}</span>
          {withKind && (
            <span className="block text-xs text-muted-foreground">
              {t(item.type === "group" ? "group" : "class")}
            </span>
          )}
        </span>
        {item.payment && <PaymentStatusBadge status={item.payment.status} />}
      </span>
      {item.payment && <PaymentShortSummary payment={item.payment} at={at} />}
    </span>
  );
}

function ChoiceButton({ onClick, children }: { onClick(): void; children: ReactNode }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="grid gap-0.5 rounded-lg border px-3 py-2 text-start transition-colors hover:border-primary hover:bg-primary-soft focus-visible:outline-2 focus-visible:outline-primary"
    >
      {children}
    </button>
  );
}
