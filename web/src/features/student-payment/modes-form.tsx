"use client";

import { CircleAlert, CircleCheck, History, RotateCcw } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { alert } from "@/lib/alerts";
import type { AppLocale } from "@/lib/app-config";
import { cn } from "@/lib/class-names";
import { formatMoney } from "@/lib/format";
import { AmountInput } from "./amount-input";
import {
  clampAmount,
  currentBalance,
  isBlockedStart,
  modeOf,
  modesDebt,
  modesMaximum,
  newBalance,
  type PaymentMode,
  startDateLocked,
} from "./arithmetic";
import { fromDateText, toDateText } from "./date-input";
import { modesInput, offersOf, type PaymentDraft, withFresh, withOffer } from "./payment-draft";

type ModeKey = PaymentMode | "other";

export type ModesFormProps = {
  draft: PaymentDraft;
  onDraft: (draft: PaymentDraft) => void;
  now: () => number;
};

/** The class part of a payment where the school charges by month, session or hour. */
export function ModesForm({ draft, onDraft, now }: ModesFormProps) {
  const t = useTranslations("studentPayment");
  const locale = useLocale() as AppLocale;
  const item = draft.item;
  if (item === null) return null;
  const mode = modeOf(item);
  const modeKey: ModeKey = mode ?? "other";
  const money = (amount: number) => formatMoney(amount, locale, t("da"));
  const figures = modesInput(draft);
  const maximum = modesMaximum(figures);
  const paysDebt = draft.offerKey === "debt";
  const relation = item.relation ?? null;
  const status = item.paymentStatus?.status ?? "notEnrolled";
  const active = status === "paid" || status === "debt";
  const offers = offersOf(item, draft.fresh);
  const balance = currentBalance(draft.fresh, item);
  const count = draft.itemsNumber ?? 0;

  function chooseStart(text: string) {
    const chosen = fromDateText(text);
    if (chosen !== null && isBlockedStart(chosen, draft.fresh, mode, relation, count)) {
      alert({ status: "warning", message: t("blockedRange"), position: "top-center" });
      return;
    }
    onDraft({ ...draft, startDate: chosen });
  }

  return (
    <div className="grid gap-5">
      {relation !== null && (
        <div
          role="status"
          className={cn(
            "flex items-center gap-2 rounded-lg border px-3 py-2 text-sm",
            active
              ? "border-success/30 bg-success-soft text-success"
              : "border-error/30 bg-error-soft text-error",
          )}
        >
          {active ? (
            <CircleCheck aria-hidden className="size-4" />
          ) : (
            <CircleAlert aria-hidden className="size-4" />
          )}
          <span>
            {t("labelled", {
              label: active ? t("activeCoverage") : t("expiredCoverage"),
              value: t(`status.${status}`),
            })}
          </span>
        </div>
      )}

      {relation !== null && !active && (
        <fieldset className="grid gap-2 sm:grid-cols-2">
          <legend className="sr-only">{t("startFreshHint")}</legend>
          {(
            [
              { fresh: true, title: t("startFresh"), hint: t("startFreshHint"), Icon: RotateCcw },
              { fresh: false, title: t("continuePrevious"), hint: t("continuePreviousHint"), Icon: History },
            ] as const
          ).map((choice) => (
            <button
              key={choice.title}
              type="button"
              aria-pressed={draft.fresh === choice.fresh}
              onClick={() => onDraft(withFresh(draft, choice.fresh, now()))}
              className={cn(
                "flex items-start gap-3 rounded-lg border p-3 text-start transition-colors outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring",
                draft.fresh === choice.fresh && "border-primary bg-primary-soft",
              )}
            >
              <choice.Icon aria-hidden className="mt-0.5 size-4 text-primary" />
              <span className="grid gap-0.5">
                <span className="text-sm font-medium">{choice.title}</span>
                <span className="text-xs text-muted-foreground">{choice.hint}</span>
              </span>
            </button>
          ))}
        </fieldset>
      )}

      <fieldset className="grid gap-2">
        <legend className="mb-2 text-sm font-medium">{t("offers")}</legend>
        <div className="grid gap-2 sm:grid-cols-3">
          {offers.map((offer) => {
            const chosen = draft.offerKey === offer.key;
            const label =
              offer.kind === "debt"
                ? t("debtPayment")
                : `${offer.period} ${t(`count.${modeKey}`, { count: offer.period })}`;
            const single = offers.length === 1;
            return (
              <button
                key={offer.key}
                type="button"
                aria-pressed={chosen}
                disabled={single && chosen}
                onClick={() => onDraft(withOffer(draft, offer))}
                className={cn(
                  "grid gap-0.5 rounded-lg border p-3 text-start transition-colors outline-none hover:bg-accent focus-visible:ring-2 focus-visible:ring-ring disabled:cursor-default disabled:hover:bg-transparent",
                  chosen && "border-primary bg-primary-soft disabled:hover:bg-primary-soft",
                  offer.kind === "debt" && !chosen && "border-warning/40",
                )}
              >
                <span className={cn("text-sm font-medium", offer.kind === "debt" && "text-warning")}>
                  {label}
                </span>
                <span className="text-base font-semibold tabular-nums">{money(offer.price)}</span>
              </button>
            );
          })}
        </div>
      </fieldset>

      <div className="grid gap-4 sm:grid-cols-2">
        <Field label={<span className="capitalize">{t(`count.${modeKey}`, { count })}</span>}>
          <AmountInput
            kind="count"
            value={draft.itemsNumber}
            readOnly={paysDebt}
            className={cn(paysDebt && "bg-muted/40")}
            onValue={(itemsNumber) => onDraft({ ...draft, itemsNumber, amount: draft.itemPrice })}
          />
        </Field>
        <Field label={`${t("totalPrice")} ${t("daSuffix")}`}>
          <AmountInput
            value={draft.itemPrice}
            readOnly={paysDebt}
            className={cn(paysDebt && "bg-muted/40")}
            onValue={(itemPrice) => {
              const next = { ...draft, itemPrice };
              onDraft({
                ...next,
                amount: itemPrice === null ? null : clampAmount(itemPrice, modesMaximum(modesInput(next))),
              });
            }}
          />
        </Field>
        <Field
          label={`${t("paidAmount")} ${t("daSuffix")}`}
          hint={t("upTo", { amount: money(maximum) })}
          error={draft.amount === null ? t("invalidAmount") : undefined}
        >
          <AmountInput
            value={draft.amount}
            onValue={(amount) =>
              onDraft({ ...draft, amount: amount === null ? null : clampAmount(amount, maximum) })
            }
          />
        </Field>
        <Field label={`${t("debt")} ${t("daSuffix")}`}>
          <Input readOnly value={String(modesDebt(figures))} className="bg-muted/40 tabular-nums" />
        </Field>
        <Field label={t("startingDate")}>
          <Input
            type="date"
            value={toDateText(draft.startDate)}
            readOnly={startDateLocked(mode, draft.fresh, relation)}
            className={cn(startDateLocked(mode, draft.fresh, relation) && "bg-muted/40")}
            onChange={(event) => chooseStart(event.target.value)}
          />
        </Field>
        <Field label={t("endDate")}>
          <Input
            readOnly
            value={typeof relation?.endDate === "number" ? toDateText(relation.endDate) : t("notAvailable")}
            className="bg-muted/40"
          />
        </Field>
        <Field label={`${t("currentBalance")} (${t(`balanceUnit.${modeKey}`)})`}>
          <Input readOnly value={String(balance)} className="bg-muted/40 tabular-nums" />
        </Field>
        <Field label={`${t("newBalance")} (${t(`balanceUnit.${modeKey}`)})`}>
          <Input
            readOnly
            value={String(newBalance(mode, balance, paysDebt ? 0 : count))}
            className="bg-muted/40 tabular-nums"
          />
        </Field>
      </div>
    </div>
  );
}
