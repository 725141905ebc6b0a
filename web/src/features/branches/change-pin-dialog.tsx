"use client";

import { changePin, verifyPin } from "@kelto/contract";
import { CircleCheck, KeyRound } from "lucide-react";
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
import { DigitInput } from "@/components/ui/digit-input";
import { Label } from "@/components/ui/label";
import { useOperation } from "@/lib/request";
import { newPinProblem, type PinChangeStep, pinLength, pinReplyOutcome } from "./pin-change";

/** Changes a branch's PIN in three steps: the current PIN, the new one twice, and done. */
export function ChangePinDialog({
  branchId,
  open,
  onOpenChange,
}: {
  branchId: string | null;
  open: boolean;
  onOpenChange: (open: boolean) => void;
}) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      {/* Mounted anew at each opening: step one, empty boxes, no error. */}
      {open && branchId !== null ? <PinSteps branchId={branchId} close={() => onOpenChange(false)} /> : null}
    </Dialog>
  );
}

function PinSteps({ branchId, close }: { branchId: string; close: () => void }) {
  const t = useTranslations("schools");
  const [step, setStep] = useState<PinChangeStep>("verify");
  const [current, setCurrent] = useState("");
  const [pin, setPin] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [mismatch, setMismatch] = useState(false);
  const verification = useOperation(verifyPin, { alert: false });
  const change = useOperation(changePin, { alert: false });

  const edit = (set: (value: string) => void) => (value: string) => {
    set(value);
    setError(null);
    setMismatch(false);
  };

  function verify() {
    verification.mutate(
      { branchId, pinCode: current },
      {
        onSuccess: ({ reply }) => {
          const outcome = pinReplyOutcome(reply, t("pin.incorrect"));
          if (outcome.passed) setStep("choose");
          else setError(outcome.message);
        },
      },
    );
  }

  function submitNewPin() {
    const problem = newPinProblem(pin, confirmation);
    if (problem !== null) {
      setError(t(problem === "length" ? "pin.exactDigits" : "pin.mismatch"));
      setMismatch(problem === "mismatch");
      return;
    }
    change.mutate(
      { branchId, currentPin: current, newPin: pin },
      {
        onSuccess: ({ reply }) => {
          const outcome = pinReplyOutcome(reply, t("pin.changeFailed"));
          if (outcome.passed) setStep("done");
          else setError(outcome.message);
        },
      },
    );
  }

  const errorLine = error ? (
    <p role="alert" className="text-center text-sm text-error">
      {error}
    </p>
  ) : null;

  if (step === "done") {
    return (
      <DialogContent className="max-w-sm">
        <DialogHeader className="items-center text-center">
          <CircleCheck aria-hidden className="size-10 text-success" />
          <DialogTitle>{t("pin.changedTitle")}</DialogTitle>
          <DialogDescription>{t("pin.changedDescription")}</DialogDescription>
        </DialogHeader>
        <DialogFooter>
          <Button className="w-full" onClick={close}>
            {t("pin.done")}
          </Button>
        </DialogFooter>
      </DialogContent>
    );
  }

  if (step === "verify") {
    return (
      <DialogContent className="max-w-sm">
        <DialogHeader className="items-center text-center">
          <KeyRound aria-hidden className="size-8 text-primary" />
          <DialogTitle>{t("pin.verifyTitle")}</DialogTitle>
          <DialogDescription>{t("pin.verifyDescription")}</DialogDescription>
        </DialogHeader>
        <form
          className="grid gap-4"
          onSubmit={(event) => {
            event.preventDefault();
            if (current.length === pinLength) verify();
          }}
        >
          <DigitInput
            length={pinLength}
            value={current}
            onChange={edit(setCurrent)}
            aria-label={t("pin.currentPin")}
            mask
            autoFocus
            invalid={error !== null}
            disabled={verification.isPending}
          />
          {errorLine}
          <DialogFooter>
            <Button type="button" variant="outline" onClick={close}>
              {t("pin.cancel")}
            </Button>
            <Button type="submit" disabled={current.length !== pinLength || verification.isPending}>
              {verification.isPending ? t("pin.verifying") : t("pin.verify")}
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    );
  }

  return (
    <DialogContent className="max-w-sm">
      <DialogHeader className="items-center text-center">
        <KeyRound aria-hidden className="size-8 text-primary" />
        <DialogTitle>{t("pin.chooseTitle")}</DialogTitle>
        <DialogDescription>{t("pin.chooseDescription")}</DialogDescription>
      </DialogHeader>
      <form
        className="grid gap-4"
        onSubmit={(event) => {
          event.preventDefault();
          submitNewPin();
        }}
      >
        <div className="grid gap-2">
          <Label className="justify-center">{t("pin.newPin")}</Label>
          <DigitInput
            length={pinLength}
            value={pin}
            onChange={edit(setPin)}
            aria-label={t("pin.newPin")}
            mask
            autoFocus
            invalid={mismatch}
            disabled={change.isPending}
          />
        </div>
        <div className="grid gap-2">
          <Label className="justify-center">{t("pin.confirmPin")}</Label>
          <DigitInput
            length={pinLength}
            value={confirmation}
            onChange={edit(setConfirmation)}
            aria-label={t("pin.confirmPin")}
            mask
            invalid={mismatch}
            disabled={change.isPending}
          />
        </div>
        {errorLine}
        <DialogFooter>
          <Button
            type="button"
            variant="outline"
            onClick={() => {
              setStep("verify");
              setError(null);
              setMismatch(false);
            }}
          >
            {t("pin.back")}
          </Button>
          <Button
            type="submit"
            disabled={pin.length !== pinLength || confirmation.length !== pinLength || change.isPending}
          >
            {change.isPending ? t("pin.changing") : t("pin.change")}
          </Button>
        </DialogFooter>
      </form>
    </DialogContent>
  );
}
