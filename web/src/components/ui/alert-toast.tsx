"use client";

import { CircleAlert, CircleCheck, CircleX, Info, type LucideIcon, Sparkles, XIcon } from "lucide-react";
import { toast } from "sonner";
import type { AlertPosition, AlertStatus } from "@/lib/alerts";
import { cn } from "@/lib/class-names";
import { useDismissLabel } from "./dismiss-label";

const looks: Record<AlertStatus, { icon: LucideIcon; tone: string }> = {
  success: { icon: CircleCheck, tone: "text-success bg-success-soft" },
  warning: { icon: CircleAlert, tone: "text-warning bg-warning-soft" },
  error: { icon: CircleX, tone: "text-error bg-error-soft" },
  information: { icon: Info, tone: "text-information bg-information-soft" },
  feature: { icon: Sparkles, tone: "text-feature bg-feature-soft" },
};

/** The look of a status; a word that is no known status gets the error look. */
export function alertLook(status: string): AlertStatus {
  return Object.hasOwn(looks, status) ? (status as AlertStatus) : "error";
}

export type AlertToastProps = {
  status: string;
  message: string;
  onDismiss: () => void;
};

/** The body of an alert toast: a status icon, the message and a close button. */
export function AlertToast({ status, message, onDismiss }: AlertToastProps) {
  const look = alertLook(status);
  const { icon: Icon, tone } = looks[look];
  const dismissLabel = useDismissLabel();
  return (
    <div
      data-slot="alert-toast"
      data-status={look}
      role={look === "error" || look === "warning" ? "alert" : "status"}
      className="flex w-[min(22rem,calc(100vw-2rem))] items-start gap-3 rounded-lg border bg-popover p-3 text-sm text-popover-foreground shadow-lg"
    >
      <span className={cn("flex size-7 shrink-0 items-center justify-center rounded-full", tone)}>
        <Icon className="size-4" aria-hidden />
      </span>
      <p className="min-w-0 flex-1 self-center wrap-anywhere">{message}</p>
      <button
        type="button"
        onClick={onDismiss}
        aria-label={dismissLabel}
        className="-m-1 shrink-0 rounded-sm p-1 text-muted-foreground hover:text-foreground focus-visible:outline-2"
      >
        <XIcon className="size-4" aria-hidden />
      </button>
    </div>
  );
}

export type AlertToastRequest = { status: string; message: string; position?: AlertPosition };

/** Shows an alert toast; without a position it shows at the bottom centre. */
export function showAlertToast({
  status,
  message,
  position = "bottom-center",
}: AlertToastRequest): string | number {
  return toast.custom(
    (id) => <AlertToast status={status} message={message} onDismiss={() => toast.dismiss(id)} />,
    {
      position,
    },
  );
}
