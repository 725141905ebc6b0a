"use client";

import { type ReceiptStatus, type ReceiptType, receiptStatuses, receiptTypes } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { type ReactNode, useEffect, useId, useState } from "react";
import { Button } from "@/components/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { cn } from "@/lib/class-names";
import { appliedValues, filterProblem, type ReceiptFilterValues } from "./receipt-filters";

export interface ReceiptFilterDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The filters in force: the boxes start from them at every opening. */
  values: ReceiptFilterValues;
  onApply: (values: ReceiptFilterValues) => void;
}

function Pills<Value extends string>({
  label,
  options,
  chosen,
  labelOf,
  onChoose,
}: {
  label: string;
  options: readonly Value[];
  chosen: Value | undefined;
  labelOf: (value: Value) => string;
  onChoose: (value: Value | undefined) => void;
}) {
  return (
    <fieldset className="flex flex-col gap-2">
      <legend className="mb-2 text-sm font-medium">{label}</legend>
      <div className="flex flex-wrap gap-2">
        {options.map((option) => {
          const pressed = chosen === option;
          return (
            <button
              key={option}
              type="button"
              aria-pressed={pressed}
              // Pressing the chosen pill again clears the choice.
              onClick={() => onChoose(pressed ? undefined : option)}
              className={cn(
                "rounded-full border px-3 py-1 text-sm transition-colors focus-visible:outline-2 focus-visible:outline-ring",
                pressed
                  ? "border-primary bg-primary text-primary-foreground"
                  : "bg-card text-foreground hover:bg-accent",
              )}
            >
              {labelOf(option)}
            </button>
          );
        })}
      </div>
    </fieldset>
  );
}

function Boxed({ id, label, children }: { id: string; label: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1.5">
      <Label htmlFor={id} className="text-xs text-muted-foreground">
        {label}
      </Label>
      {children}
    </div>
  );
}

/** Status, type, dates and amounts of the payments list, applied together. */
export function ReceiptFilterDialog({ open, onOpenChange, values, onApply }: ReceiptFilterDialogProps) {
  const t = useTranslations("payments");
  const general = useTranslations("general");
  const id = useId();
  const [draft, setDraft] = useState<ReceiptFilterValues>(values);
  useEffect(() => {
    if (open) setDraft(values);
  }, [open, values]);
  const problem = filterProblem(draft);
  const set = (change: Partial<ReceiptFilterValues>) => setDraft((held) => ({ ...held, ...change }));

  const amountBox = (field: "min" | "max", label: string, placeholder: string) => (
    <Boxed id={`${id}-${field}`} label={label}>
      <div className="relative">
        <Input
          id={`${id}-${field}`}
          type="number"
          inputMode="decimal"
          min={0}
          step="any"
          placeholder={placeholder}
          value={draft[field] ?? ""}
          aria-invalid={problem === "amount" || problem === "amountOrder" ? true : undefined}
          onKeyDown={(event) => {
            // No negative amounts: the minus key never reaches the box.
            if (event.key === "-") event.preventDefault();
          }}
          onChange={(event) => set({ [field]: event.target.value })}
          // The unit stands where the stepper arrows would: they go.
          className="pe-10 tabular-nums [appearance:textfield] [&::-webkit-inner-spin-button]:appearance-none [&::-webkit-outer-spin-button]:appearance-none"
          dir="ltr"
        />
        <span className="pointer-events-none absolute inset-y-0 end-3 flex items-center text-xs text-muted-foreground">
          {general("da")}
        </span>
      </div>
    </Boxed>
  );

  const dateBox = (field: "from" | "to", label: string) => (
    <Boxed id={`${id}-${field}`} label={label}>
      <Input
        id={`${id}-${field}`}
        type="date"
        value={draft[field] ?? ""}
        data-empty={draft[field] ? undefined : "true"}
        aria-invalid={problem === "dateOrder" ? true : undefined}
        onChange={(event) => set({ [field]: event.target.value })}
      />
    </Boxed>
  );

  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <DialogTitle>{t("filters.title")}</DialogTitle>
          <DialogDescription>{t("filters.description")}</DialogDescription>
        </DialogHeader>
        <form
          className="flex flex-col gap-5"
          onSubmit={(event) => {
            event.preventDefault();
            if (problem !== undefined) return;
            onApply(appliedValues(draft));
            onOpenChange(false);
          }}
        >
          <Pills<ReceiptStatus>
            label={t("filters.status")}
            options={receiptStatuses}
            chosen={draft.status}
            labelOf={(status) => t(`statuses.${status}`)}
            onChoose={(status) => set({ status })}
          />
          <Pills<ReceiptType>
            label={t("filters.type")}
            options={receiptTypes}
            chosen={draft.type}
            labelOf={(type) => t(`types.${type}`)}
            onChoose={(type) => set({ type })}
          />
          <fieldset className="flex flex-col gap-2">
            <legend className="mb-2 text-sm font-medium">{t("filters.dateRange")}</legend>
            <div className="grid grid-cols-2 gap-3">
              {dateBox("from", t("filters.from"))}
              {dateBox("to", t("filters.to"))}
            </div>
          </fieldset>
          <fieldset className="flex flex-col gap-2">
            <legend className="mb-2 text-sm font-medium">{t("filters.amountRange")}</legend>
            <div className="grid grid-cols-2 gap-3">
              {amountBox("min", t("filters.minAmount"), "0")}
              {amountBox("max", t("filters.maxAmount"), "∞")}
            </div>
          </fieldset>
          {problem === "dateOrder" || problem === "amountOrder" ? (
            <p role="alert" className="text-sm text-error">
              {t("filters.invalidRange")}
            </p>
          ) : problem === "amount" ? (
            <p role="alert" className="text-sm text-error">
              {t("filters.invalidAmount")}
            </p>
          ) : null}
          <DialogFooter>
            <Button type="button" variant="outline" onClick={() => setDraft({})}>
              {t("filters.clear")}
            </Button>
            <Button type="submit" disabled={problem !== undefined}>
              {t("filters.apply")}
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  );
}
