"use client";

import { Undo2 } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Progress } from "@/components/ui/progress";
import type { AppLocale } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import { formatMoney } from "@/lib/format";
import { AmountInput } from "./amount-input";
import {
  allocateFees,
  clampAmount,
  type FeeLine,
  type FeeTone,
  feeState,
  feesDebt,
  feesTotal,
  roundMoney,
} from "./arithmetic";
import { maximumOf, type PaymentDraft, withFeeLines } from "./payment-draft";

const toneBadge: Record<FeeTone, "success" | "warning" | "error"> = {
  paid: "success",
  debt: "warning",
  unpaid: "error",
};

const toneBar: Record<FeeTone, string> = {
  paid: "[&>[data-slot=progress-indicator]]:bg-success",
  debt: "[&>[data-slot=progress-indicator]]:bg-warning",
  unpaid: "[&>[data-slot=progress-indicator]]:bg-error",
};

export type FeesFormProps = {
  draft: PaymentDraft;
  onDraft: (draft: PaymentDraft) => void;
  now: number;
};

/** The class part of a payment where the school charges by fees: which fees, at what price, paid how far. */
export function FeesForm({ draft, onDraft, now }: FeesFormProps) {
  const t = useTranslations("studentPayment");
  const locale = useLocale() as AppLocale;
  const item = draft.item;
  if (item === null) return null;
  const money = (amount: number) => formatMoney(amount, locale, t("da"));
  const paidBefore = roundMoney(item.relation?.amount ?? 0);
  const amount = draft.amount ?? 0;
  const total = feesTotal(draft.feeLines);
  const maximum = maximumOf(draft, "elements");
  const shares = allocateFees(draft.feeLines, amount, paidBefore);
  const dateFormat = new Intl.DateTimeFormat(locale === "ar" ? "ar-DZ" : locale, { dateStyle: "medium" });

  function change(index: number, line: Partial<FeeLine>) {
    onDraft(
      withFeeLines(
        draft,
        draft.feeLines.map((current, position) => (position === index ? { ...current, ...line } : current)),
      ),
    );
  }

  return (
    <div className="grid gap-5">
      {paidBefore > 0 && (
        <div
          role="status"
          className="rounded-lg border border-information/30 bg-information-soft px-3 py-2 text-sm"
        >
          {t("labelled", { label: t("previousBalance"), value: money(paidBefore) })} –{" "}
          {t("labelled", { label: t("total"), value: money(roundMoney(amount + paidBefore)) })}
        </div>
      )}

      <Field
        label={`${t("paidAmount")} ${t("daSuffix")}`}
        hint={t("upTo", { amount: money(maximum) })}
        error={draft.amount === null ? t("invalidAmount") : undefined}
      >
        <AmountInput
          value={draft.amount}
          onValue={(typed) =>
            onDraft({ ...draft, amount: typed === null ? null : clampAmount(typed, maximum) })
          }
        />
      </Field>

      <fieldset className="grid gap-2">
        <legend className="mb-2 text-sm font-medium">{t("fees")}</legend>
        {draft.feeLines.length === 0 && <p className="text-sm text-muted-foreground">{t("noFees")}</p>}
        {draft.feeLines.map((line, index) => {
          const share = shares[index] ?? 0;
          const state = feeState(share, line.price, line.fee.deadLine, now);
          const ownPrice = roundMoney(line.fee.price ?? 0);
          const checkboxId = `fee-${line.fee._id}`;
          return (
            // The whole card toggles the fee, except its price box and revert button.
            // biome-ignore lint/a11y/useKeyWithClickEvents lint/a11y/noStaticElementInteractions: the check box inside is the keyboard control
            <div
              key={line.fee._id}
              onClick={(event) => {
                if ((event.target as HTMLElement).closest("input,button,label")) return;
                change(index, { selected: !line.selected });
              }}
              className={cn(
                "grid cursor-pointer gap-3 rounded-lg border p-3 transition-colors sm:grid-cols-[1fr_12rem]",
                line.selected ? "border-primary/60 bg-primary-soft/40" : "hover:bg-accent/50",
              )}
            >
              <div className="grid gap-2">
                <div className="flex flex-wrap items-center gap-2">
                  <Checkbox
                    id={checkboxId}
                    checked={line.selected}
                    onCheckedChange={(checked) => change(index, { selected: checked === true })}
                  />
                  <label htmlFor={checkboxId} className="cursor-pointer text-sm font-medium">
                    {line.fee.title}
                  </label>
                  <Badge variant="outline">{t(`feeType.${line.fee.type}`)}</Badge>
                </div>
                <div className="flex flex-wrap items-center gap-2 text-xs text-muted-foreground">
                  <span>
                    {t("deadline")}{" "}
                    {typeof line.fee.deadLine === "number"
                      ? dateFormat.format(new Date(line.fee.deadLine))
                      : t("notAvailable")}
                  </span>
                  <Badge variant={toneBadge[state.tone]}>{t(`feeState.${state.tone}`)}</Badge>
                </div>
                <Progress value={state.percent} aria-label={line.fee.title} className={toneBar[state.tone]} />
                <span className="text-xs tabular-nums text-muted-foreground">
                  {money(share)} / {money(line.price)}
                </span>
              </div>
              <div className="flex items-end gap-1">
                <AmountInput
                  aria-label={t("feePrice", { title: line.fee.title })}
                  value={line.price}
                  onValue={(price) => change(index, { price: price ?? 0 })}
                />
                {line.price !== ownPrice && (
                  <Button
                    type="button"
                    variant="ghost"
                    size="icon"
                    aria-label={t("revertPrice")}
                    title={t("revertPrice")}
                    onClick={() => change(index, { price: ownPrice })}
                  >
                    <Undo2 aria-hidden />
                  </Button>
                )}
              </div>
            </div>
          );
        })}
      </fieldset>

      <Field label={`${t("debt")} ${t("daSuffix")}`}>
        <Input
          readOnly
          value={String(feesDebt(total, amount, paidBefore))}
          className="bg-muted/40 tabular-nums"
        />
      </Field>
    </div>
  );
}
