"use client";

import type { ClassroomUnit, GroupUnit } from "@kelto/contract";
import { useLocale, useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { Spinner } from "@/components/ui/spinner";
import { type AppLocale, isAppLocale } from "@/lib/app-config";
import type { UnitKind } from "@/lib/class-unit";
import { formatMoney } from "@/lib/format";
import { detailEntries, periodUnitOf, weekDayOf } from "./unit-facts";
import type { UnitState } from "./use-class-unit";

const section = "rounded-lg border bg-card p-4";

/** What the unit is: pictures, title, details, and for a classroom its timetable and prices. */
export function GeneralInfoTab({ state, kind }: { state: UnitState; kind: UnitKind }) {
  const t = useTranslations("classDetail");
  const fields = useTranslations("classDetail.subjectForm.fields");
  const general = useTranslations("general");
  const pageLocale = useLocale();
  const locale: AppLocale = isAppLocale(pageLocale) ? pageLocale : "en";
  if (state.status === "loading") {
    return (
      <div className="flex justify-center py-12">
        <Spinner className="size-6" label={t("loading")} />
      </div>
    );
  }
  if (state.status === "failed") {
    return <p className="py-12 text-center text-sm text-muted-foreground">{t("noData")}</p>;
  }
  const unit = state.unit;
  const money = (amount: number) => formatMoney(amount, locale, general("da"));
  const fieldText = (field: string) => (fields.has(field as never) ? fields(field as never) : field);
  const wording = (group: "levelNames" | "majorNames" | "yearNames", value: string) =>
    t.has(`${group}.${value}` as never) ? t(`${group}.${value}` as never) : value;
  const details = detailEntries(unit, kind, {
    field: fieldText,
    level: (value) => wording("levelNames", value),
    major: (value) => wording("majorNames", value),
    year: (value) => wording("yearNames", value),
  });
  const classroom = kind === "classroom" ? (unit as ClassroomUnit) : undefined;
  const group = kind === "group" ? (unit as GroupUnit) : undefined;
  const schedule = classroom?.schedule ?? [];
  const fees = group?.fee ?? [];

  return (
    <div className="flex flex-col gap-4">
      {unit.backPicture || unit.frontPicture ? (
        <div className="relative h-40 overflow-hidden rounded-lg bg-muted">
          {unit.backPicture ? (
            // biome-ignore lint/performance/noImgElement: the export has no image optimiser
            <img src={unit.backPicture} alt="" className="size-full object-cover" />
          ) : null}
          {unit.frontPicture ? (
            // biome-ignore lint/performance/noImgElement: the export has no image optimiser
            <img
              src={unit.frontPicture}
              alt=""
              className="absolute start-4 bottom-4 size-20 rounded-md border-2 border-background object-cover shadow"
            />
          ) : null}
        </div>
      ) : null}
      <div className={section}>
        <h2 className="flex items-center gap-2 text-lg font-semibold">
          <span
            aria-hidden
            className="size-3 shrink-0 rounded-full"
            style={{ backgroundColor: unit.color ?? "var(--primary)" }}
          />
          {unit.title}
        </h2>
        {unit.description ? (
          <p className="mt-1 text-sm whitespace-pre-line text-muted-foreground">{unit.description}</p>
        ) : null}
      </div>
      {details.length > 0 ? (
        <section className={section} aria-labelledby="class-details">
          <h3 id="class-details" className="mb-3 font-medium">
            {t("details")}
          </h3>
          <dl className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3">
            {details.map((entry) => (
              <div key={entry.key}>
                <dt className="text-xs text-muted-foreground">{t(entry.key)}</dt>
                <dd className="text-sm">{entry.value}</dd>
              </div>
            ))}
          </dl>
        </section>
      ) : null}
      {schedule.length > 0 ? (
        <section className={section} aria-labelledby="class-schedule">
          <h3 id="class-schedule" className="mb-3 font-medium">
            {t("schedule")}
          </h3>
          <ul className="grid gap-2 sm:grid-cols-2 lg:grid-cols-3">
            {schedule.map((session, index) => {
              const day = weekDayOf(session.day);
              return (
                <li
                  // Sessions have no id of their own; their order is the stored one.
                  // biome-ignore lint/suspicious/noArrayIndexKey: the list is read-only
                  key={index}
                  className="flex items-center justify-between gap-2 rounded-md border px-3 py-2 text-sm"
                >
                  <span className="font-medium">{day === undefined ? session.day : t(day)}</span>
                  {/* A left-to-right flex box keeps the start first in Arabic, where the web view turns a bare span round. */}
                  <span className="inline-flex gap-1 tabular-nums" dir="ltr">
                    <span>{session.startTime}</span>
                    <span aria-hidden>-</span>
                    <span>{session.endTime}</span>
                  </span>
                  {session.isOnline ? <Badge variant="secondary">{t("online")}</Badge> : null}
                </li>
              );
            })}
          </ul>
        </section>
      ) : null}
      {classroom && classroom.price != null ? (
        <section className={section} aria-labelledby="class-pricing">
          <h3 id="class-pricing" className="mb-3 font-medium">
            {t("pricing")}
          </h3>
          <p className="text-sm">
            {t("price")} <span className="tabular-nums">{money(classroom.price)}</span>
          </p>
          {(classroom.packs ?? []).length > 0 ? (
            <div className="mt-3">
              <h4 className="text-xs text-muted-foreground">{t("packs")}</h4>
              <ul className="mt-1 grid gap-1 text-sm">
                {(classroom.packs ?? []).map((pack) => (
                  <li key={`${pack.period}-${pack.price}`} className="tabular-nums">
                    {money(pack.price)} / {pack.period} {t(periodUnitOf(classroom.mode))}
                  </li>
                ))}
              </ul>
            </div>
          ) : null}
        </section>
      ) : null}
      {fees.length > 0 ? (
        <section className={section} aria-labelledby="class-fees">
          <h3 id="class-fees" className="mb-3 font-medium">
            {t("fees")}
          </h3>
          <ul className="grid gap-1 text-sm">
            {fees.map((fee) => (
              <li key={fee._id ?? fee.title} className="flex flex-wrap items-center gap-x-3">
                <span className="font-medium">{fee.title}</span>
                <span className="text-muted-foreground">{fee.type}</span>
                <span className="ms-auto tabular-nums">{money(fee.price)}</span>
              </li>
            ))}
          </ul>
        </section>
      ) : null}
    </div>
  );
}
