"use client";

import { useTranslations } from "next-intl";
import { Input } from "@/components/ui/input";
import { Labelled } from "./editor-fields";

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
          <Input
            id={id}
            type="date"
            dir="ltr"
            value={form.startDate}
            data-empty={form.startDate === ""}
            onChange={(event) => onChange({ startDate: event.target.value })}
          />
        )}
      </Labelled>
      <Labelled label={t("endDate")} hint={t("defaultEnd")}>
        {(id) => (
          <Input
            id={id}
            type="date"
            dir="ltr"
            value={form.endDate}
            data-empty={form.endDate === ""}
            onChange={(event) => onChange({ endDate: event.target.value })}
          />
        )}
      </Labelled>
    </div>
  );
}
