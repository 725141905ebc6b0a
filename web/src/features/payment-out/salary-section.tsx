"use client";

import type { SalaryCalculation } from "@kelto/contract";
import { Calculator, FileSearch, TriangleAlert } from "lucide-react";
import { useTranslations } from "next-intl";
import { Button } from "@/components/ui/button";
import { Field } from "@/components/ui/field";
import { Input } from "@/components/ui/input";
import { Spinner } from "@/components/ui/spinner";
import type { AppLocale } from "@/lib/app-config";
import { formatMoney } from "@/lib/format";
import { contractKind, salaryDue } from "./payment-out-rules";

export type CalculationMode = "salary" | "debt";

export interface SalarySectionProps {
  locale: AppLocale;
  start: string;
  end: string;
  onPeriodChange: (period: { start: string; end: string }) => void;
  /** The mode being worked out, while a calculation runs. */
  running: CalculationMode | null;
  onCalculate: (mode: CalculationMode) => void;
  calculation: SalaryCalculation | null;
  debtMode: boolean;
  error: string | null;
  onShowProofs: () => void;
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className="flex justify-between gap-3 text-sm">
      <dt className="text-muted-foreground">{label}</dt>
      <dd className="font-medium tabular-nums" dir="ltr">
        {value}
      </dd>
    </div>
  );
}

/** The salary of the chosen teacher over a period, worked out by the platform, with its figures. */
export function SalarySection({
  locale,
  start,
  end,
  onPeriodChange,
  running,
  onCalculate,
  calculation,
  debtMode,
  error,
  onShowProofs,
}: SalarySectionProps) {
  const t = useTranslations("paymentOut.salary");
  const dzd = (amount: number) => formatMoney(amount, locale, "DZD");
  const number = (amount: number) => formatMoney(amount, locale, "").trimEnd();
  const stats = calculation?.stats;
  const kind = contractKind(stats);

  return (
    <section className="grid gap-4 rounded-lg border bg-muted/40 p-4" aria-label={t("heading")}>
      <h2 className="flex items-center gap-2 text-sm font-semibold">
        <Calculator aria-hidden className="size-4 text-primary" />
        {t("heading")}
      </h2>
      <div className="grid gap-3 sm:grid-cols-2">
        <Field label={t("startDate")}>
          <Input
            type="date"
            value={start}
            onChange={(event) => onPeriodChange({ start: event.target.value, end })}
          />
        </Field>
        <Field label={t("endDate")}>
          <Input
            type="date"
            value={end}
            onChange={(event) => onPeriodChange({ start, end: event.target.value })}
          />
        </Field>
      </div>
      <div className="flex flex-wrap gap-2">
        <Button type="button" disabled={running !== null} onClick={() => onCalculate("salary")}>
          {running === "salary" ? <Spinner /> : null}
          {running === "salary" ? t("calculating") : t("calculate")}
        </Button>
        <Button
          type="button"
          variant="outline"
          disabled={running !== null}
          onClick={() => onCalculate("debt")}
        >
          {running === "debt" ? <Spinner /> : null}
          {running === "debt" ? t("calculating") : t("debtOnly")}
        </Button>
      </div>
      {error !== null ? (
        <p role="alert" className="rounded-md bg-error-soft px-3 py-2 text-sm text-error">
          {error}
        </p>
      ) : null}
      {calculation !== null ? (
        <div className="grid gap-3">
          {calculation.paidBefore ? (
            <p role="status" className="flex gap-2 rounded-md bg-warning-soft px-3 py-2 text-sm text-warning">
              <TriangleAlert aria-hidden className="mt-0.5 size-4 shrink-0" />
              <span>
                <strong>{t("warning")}:</strong> {t("paidBefore")}
              </span>
            </p>
          ) : null}
          {debtMode ? (
            <div>
              <p className="text-xs text-muted-foreground">{t("debtAmount")}</p>
              <p className="text-2xl font-semibold tabular-nums" dir="ltr">
                {dzd(calculation.debt)}
              </p>
            </div>
          ) : (
            <div>
              <p className="text-xs text-muted-foreground">{t("calculatedAmount")}</p>
              <p className="flex flex-wrap items-baseline gap-2" dir="ltr">
                <span className="text-2xl font-semibold tabular-nums">{dzd(salaryDue(calculation))}</span>
                {calculation.debt !== 0 ? (
                  <span className={calculation.debt > 0 ? "text-sm text-warning" : "text-sm text-success"}>
                    {calculation.debt > 0
                      ? t("positiveDebt", { debt: number(calculation.debt) })
                      : t("negativeDebt", { debt: number(calculation.debt) })}
                  </span>
                ) : null}
              </p>
              <h3 className="mt-3 mb-1 text-xs font-medium text-muted-foreground uppercase">
                {t("summary")}
              </h3>
              <dl className="grid gap-1">
                {stats !== undefined && "months" in stats ? (
                  <>
                    <Figure label={t("months")} value={number(stats.months)} />
                    <Figure label={t("pricePerMonth")} value={dzd(stats.pricePerMonth)} />
                  </>
                ) : null}
                {stats !== undefined && "totalRevenue" in stats ? (
                  <>
                    <Figure label={t("totalRevenue")} value={dzd(stats.totalRevenue)} />
                    <Figure label={t("percentage")} value={`${number(stats.percentage)}%`} />
                  </>
                ) : null}
                {stats !== undefined && "totalSessions" in stats ? (
                  <>
                    <Figure label={t("totalSessions")} value={number(stats.totalSessions)} />
                    <Figure label={t("pricePerSession")} value={dzd(stats.pricePerSession)} />
                  </>
                ) : null}
                {stats !== undefined && "totalHours" in stats ? (
                  <>
                    <Figure label={t("totalHours")} value={`${number(stats.totalHours)} ${t("hoursUnit")}`} />
                    <Figure label={t("pricePerHour")} value={dzd(stats.pricePerHour)} />
                  </>
                ) : null}
              </dl>
            </div>
          )}
          {kind !== null && calculation.proofs.length > 0 ? (
            <Button
              type="button"
              variant="outline"
              size="sm"
              className="justify-self-start"
              onClick={onShowProofs}
            >
              <FileSearch aria-hidden />
              {t("viewProofs")}
            </Button>
          ) : null}
        </div>
      ) : null}
    </section>
  );
}
