"use client";

import { updateSettings } from "@kelto/contract";
import { CircleCheck, KeyRound } from "lucide-react";
import { useTranslations } from "next-intl";
import { useCallback, useEffect, useRef, useState } from "react";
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
import { useOperation } from "@/lib/request";
import { hasPinCode, type LoadedSettings } from "./settings-record";

type Step = "current" | "new" | "done";
const pinLength = 4;

/** Replaces the class PIN: the current one first when there is one, then the new one. */
export function PinChangeDialog({
  open,
  onOpenChange,
  loaded,
  onSaved,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  loaded: LoadedSettings;
  onSaved: (record: LoadedSettings) => void;
}) {
  const t = useTranslations("settings");
  const hasPin = hasPinCode(loaded);
  const [step, setStep] = useState<Step>(hasPin ? "current" : "new");
  const [digits, setDigits] = useState("");
  const [wrong, setWrong] = useState(false);
  const boxes = useRef<HTMLDivElement>(null);
  const save = useOperation(updateSettings, { alert: false });

  const focusFirstBox = useCallback(() => {
    setTimeout(() => boxes.current?.querySelector("input")?.focus(), 120);
  }, []);

  // Each opening starts afresh; a PIN saved while the dialog is open does not move it back.
  const startsWithCurrent = useRef(hasPin);
  startsWithCurrent.current = hasPin;
  useEffect(() => {
    if (!open) return;
    setStep(startsWithCurrent.current ? "current" : "new");
    setDigits("");
    setWrong(false);
    focusFirstBox();
  }, [open, focusFirstBox]);

  function moveTo(next: Step) {
    setStep(next);
    setDigits("");
    setWrong(false);
    focusFirstBox();
  }

  function checkCurrent(entered: string) {
    if (entered === (loaded.classroomCode ?? "").trim()) {
      moveTo("new");
      return;
    }
    setWrong(true);
    setDigits("");
    focusFirstBox();
  }

  async function submit(entered: string) {
    if (entered.length < pinLength || save.isPending) return;
    const sent: LoadedSettings = { ...loaded, classroomCode: entered };
    const result = await save.mutateAsync({ settingsData: sent }).catch(() => null);
    if (!result?.succeeded) return;
    onSaved(sent);
    setStep("done");
  }

  const heads = {
    current: [t("enterCurrentPin"), t("enterCurrentPinDescription")],
    new: [t("enterNewPin"), t("enterNewPinDescription")],
    done: [t("pinChanged"), t("pinChangedDescription")],
  } as const;
  const [title, description] = heads[step];

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-sm">
        <DialogHeader className="items-center text-center">
          <span className="mb-2 flex size-14 items-center justify-center rounded-full bg-primary-soft text-primary">
            {step === "done" ? (
              <CircleCheck className="size-7" aria-hidden />
            ) : (
              <KeyRound className="size-7" aria-hidden />
            )}
          </span>
          <DialogTitle>{title}</DialogTitle>
          <DialogDescription>{description}</DialogDescription>
        </DialogHeader>
        {step === "done" ? (
          <DialogFooter>
            <Button className="w-full" onClick={() => onOpenChange(false)}>
              {t("done")}
            </Button>
          </DialogFooter>
        ) : (
          <form
            className="flex flex-col items-center gap-4"
            onSubmit={(event) => {
              event.preventDefault();
              if (step === "new") void submit(digits);
            }}
          >
            <div ref={boxes} className="grid justify-items-center gap-2">
              <DigitInput
                key={step}
                length={pinLength}
                value={digits}
                onChange={(next) => {
                  setDigits(next);
                  if (next !== "") setWrong(false);
                }}
                onComplete={(entered) => (step === "current" ? checkCurrent(entered) : void submit(entered))}
                aria-label={title}
                mask
                invalid={wrong}
                disabled={save.isPending}
              />
              {wrong ? (
                <p role="alert" className="text-sm text-error">
                  {t("incorrectPin")}
                </p>
              ) : null}
            </div>
            <DialogFooter className="w-full">
              {step === "current" ? (
                <Button
                  type="button"
                  variant="outline"
                  className="w-full"
                  onClick={() => onOpenChange(false)}
                >
                  {t("cancel")}
                </Button>
              ) : (
                <>
                  {hasPin ? (
                    <Button type="button" variant="outline" onClick={() => moveTo("current")}>
                      {t("back")}
                    </Button>
                  ) : null}
                  <Button type="submit" disabled={digits.length < pinLength || save.isPending}>
                    {save.isPending ? "..." : t("changePin")}
                  </Button>
                </>
              )}
            </DialogFooter>
          </form>
        )}
      </DialogContent>
    </Dialog>
  );
}
