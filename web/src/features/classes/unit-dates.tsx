"use client";

import { useTranslations } from "next-intl";
import { Labelled } from "@/components/class-form";
import { DateInput } from "./editor-fields";

/** The unit's first and last day, with the school year's bounds named as their defaults. */
export function UnitDates({
  form,
  onChange,
}: {
  form: { startDate: string; endDate: string };
  onChange: (patch: { startDate?: string; endDate?: string }) => void;
}) {
  const t = useTranslations("classes.form");
  return (
    <div className="grid gap-4 sm:grid-cols-2">
      <Labelled label={t("startDate")} hint={t("defaultStart")}>
        {(id) => (
          <DateInput id={id} value={form.startDate} onChange={(startDate) => onChange({ startDate })} />
        )}
      </Labelled>
      <Labelled label={t("endDate")} hint={t("defaultEnd")}>
        {(id) => <DateInput id={id} value={form.endDate} onChange={(endDate) => onChange({ endDate })} />}
      </Labelled>
    </div>
  );
}
