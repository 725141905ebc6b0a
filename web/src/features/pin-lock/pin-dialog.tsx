"use client";

import { LockKeyhole } from "lucide-react";
import { useTranslations } from "next-intl";
import { useRef } from "react";
import { Button } from "@/components/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { DigitInput } from "@/components/ui/digit-input";
import { Spinner } from "@/components/ui/spinner";
import { pinLength } from "./lock-timing";
import { usePinEntry } from "./use-pin-entry";

export interface PinDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** Runs after the PIN was accepted and the lock opened. */
  onUnlocked?: () => void;
}

/** The one dialog that asks for the school's PIN, whichever protected view opened it. */
export function PinDialog({ open, onOpenChange, onUnlocked }: PinDialogProps) {
  const t = useTranslations("pinProtection");
  const boxes = useRef<HTMLDivElement>(null);
  const entry = usePinEntry({
    onAccepted: () => {
      onOpenChange(false);
      onUnlocked?.();
    },
    focusFirstBox: () => boxes.current?.querySelector("input")?.focus(),
  });

  return (
    <Dialog
      open={open}
      onOpenChange={(next) => {
        if (!next) entry.reset();
        onOpenChange(next);
      }}
    >
      <DialogContent className="max-w-sm">
        <DialogHeader className="items-center text-center">
          <span className="mb-2 flex size-14 items-center justify-center rounded-full bg-primary-soft text-primary">
            <LockKeyhole className="size-7" aria-hidden />
          </span>
          <DialogTitle>{t("title")}</DialogTitle>
          <DialogDescription>{t("description")}</DialogDescription>
        </DialogHeader>
        <form
          className="flex flex-col items-center gap-4"
          onSubmit={(event) => {
            event.preventDefault();
            void entry.submit();
          }}
        >
          <div ref={boxes}>
            <DigitInput
              length={pinLength}
              value={entry.digits}
              onChange={entry.setDigits}
              onComplete={(digits) => void entry.submit(digits)}
              aria-label={t("title")}
              mask
              autoFocus
              disabled={entry.verifying}
            />
          </div>
          <Button
            type="submit"
            className="w-full"
            disabled={entry.verifying || entry.digits.length < pinLength}
          >
            {entry.verifying ? (
              <>
                <Spinner />
                {t("verifying")}
              </>
            ) : (
              t("unlock")
            )}
          </Button>
          <p className="text-center text-xs text-muted-foreground">{t("autoLockNote")}</p>
        </form>
      </DialogContent>
    </Dialog>
  );
}
