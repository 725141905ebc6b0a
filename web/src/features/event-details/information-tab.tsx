"use client";

import type { CalendarEvent, EventInfo } from "@kelto/contract";
import { format } from "date-fns";
import { CalendarDays, ExternalLink, MapPin, Users } from "lucide-react";
import { useLocale, useTranslations } from "next-intl";
import type { ReactNode } from "react";
import { Avatar } from "@/components/ui/avatar";
import { Button } from "@/components/ui/button";
import { Progress } from "@/components/ui/progress";
import { openAddress } from "@/lib/safe-address";
import { ClockText } from "./clock-text";
import { dateLocaleOf } from "./date-locale";
import { isMeal, isOnlineEvent, meetingLink, normaliseWord, placeOf, teacherName } from "./event-kind";

export type InformationTabProps = {
  event: CalendarEvent;
  info: EventInfo | null;
  showPayment: boolean;
  actions: ReactNode;
};

const canteenKeys = ["breakfast", "lunch", "snack", "dinner"] as const;

export function InformationTab({ event, info, showPayment, actions }: InformationTabProps) {
  const t = useTranslations("calendar");
  const locale = useLocale();
  const meal = isMeal(event);
  const link = meetingLink(event);
  const place = placeOf(event);
  const teacher = teacherName(event);
  const cantine = event.cantine;
  const mark = { ...(event.mark ?? {}), ...(info?.mark ?? {}) };
  const hasMark = event.type === "mark" && (mark.title || typeof mark.coefficient === "number");
  // Latin digits in Arabic too, as on the school's receipts.
  const number = (value: number) =>
    value.toLocaleString(locale === "ar" ? "ar-DZ" : locale === "fr" ? "fr-DZ" : "en-US");
  const mealType = cantine?.type ? normaliseWord(cantine.type) : null;
  const mealKey = canteenKeys.find((key) => key === mealType);

  return (
    <div className="grid gap-4 text-sm">
      <Line icon={<CalendarDays />}>
        <span>{format(event.date, "EEEE, d MMMM yyyy", { locale: dateLocaleOf(locale) })}</span>
        <ClockText
          className="text-muted-foreground"
          text={`${format(event.date, "HH:mm")}${typeof event.endTime === "number" ? ` – ${format(event.endTime, "HH:mm")}` : ""}`}
        />
      </Line>
      {isOnlineEvent(event) ? (
        <Line icon={<ExternalLink />}>
          <span>{t("details.online")}</span>
          {link ? (
            <Button
              variant="link"
              className="h-auto p-0"
              onClick={() => void openAddress(link)}
              aria-label={t("details.openLink")}
            >
              <span className="truncate" dir="ltr">
                {link}
              </span>
            </Button>
          ) : null}
        </Line>
      ) : place ? (
        <Line icon={<MapPin />}>{place}</Line>
      ) : null}
      {teacher ? (
        <div className="flex items-center gap-3">
          <Avatar src={event.classroom?.teacher?.profilePicture} alt={teacher} fallback={teacher.charAt(0)} />
          <div>
            <p className="text-xs text-muted-foreground">{t("details.teacher")}</p>
            <p className="font-medium">{teacher}</p>
          </div>
        </div>
      ) : null}
      {event.group?.title ? (
        <Line icon={<Users />}>
          <span className="text-muted-foreground">{t("details.group")}</span> {event.group.title}
        </Line>
      ) : null}
      {meal && cantine ? (
        <Section title={t("details.meal")}>
          <p className="font-medium">
            {mealKey ? t(`canteenTypes.${mealKey}`) : cantine.type}
            {" · "}
            {cantine.isPaid && typeof cantine.price === "number"
              ? t("details.price", { price: number(cantine.price) })
              : t("details.free")}
          </p>
          {cantine.ingredients && cantine.ingredients.length > 0 ? (
            <p className="text-muted-foreground">{cantine.ingredients.join(", ")}</p>
          ) : null}
        </Section>
      ) : null}
      {hasMark ? (
        <Section title={mark.title ?? ""}>
          <p className="text-muted-foreground">
            {typeof mark.coefficient === "number"
              ? t("details.coefficient", { value: mark.coefficient })
              : null}
            {typeof mark.maxValue === "number" ? ` ${t("details.maximum", { value: mark.maxValue })}` : null}
          </p>
        </Section>
      ) : null}
      {info?.attendance ? (
        <Section title={t("details.attendance")}>
          <Figures
            items={[
              [t("details.total"), number(info.attendance.total)],
              [
                meal ? t("details.ate") : t("details.present"),
                number(info.attendance.present),
                "text-success",
              ],
              [
                meal ? t("details.didntEat") : t("details.absent"),
                number(info.attendance.absent),
                "text-error",
              ],
              [t("details.pending"), number(info.attendance.unmarked)],
            ]}
          />
          <Rate
            value={info.attendance.presentRate}
            label={t("details.rate", { rate: number(info.attendance.presentRate) })}
          />
        </Section>
      ) : null}
      {meal && typeof info?.revenue === "number" ? (
        <Section title={t("details.totalRevenue")}>
          <p className="text-lg font-semibold">{t("details.price", { price: number(info.revenue) })}</p>
        </Section>
      ) : null}
      {info?.markStats ? (
        <Section title={t("details.markStatistics")}>
          <Figures
            items={[
              [
                t("details.average"),
                info.markStats.average === null ? t("details.missing") : number(info.markStats.average),
              ],
              [
                t("details.min"),
                info.markStats.min === null ? t("details.missing") : number(info.markStats.min),
              ],
              [
                t("details.max"),
                info.markStats.max === null ? t("details.missing") : number(info.markStats.max),
              ],
            ]}
          />
          <p className="text-xs text-muted-foreground">
            {t("details.graded", { graded: info.markStats.gradedCount, total: info.markStats.totalStudents })}
          </p>
        </Section>
      ) : null}
      {showPayment && info?.payment ? (
        <Section title={t("details.payments")}>
          <Figures
            items={[
              [t("details.paid"), number(info.payment.paid), "text-success"],
              [t("details.debt"), number(info.payment.debt), "text-warning"],
              [t("details.unpaid"), number(info.payment.unpaid), "text-error"],
            ]}
          />
          <Rate
            value={info.payment.paidRate}
            label={t("details.rate", { rate: number(info.payment.paidRate) })}
          />
        </Section>
      ) : null}
      <div className="flex flex-wrap justify-end gap-2 border-t pt-4">{actions}</div>
    </div>
  );
}

function Line({ icon, children }: { icon: ReactNode; children: ReactNode }) {
  return (
    <div className="flex items-center gap-2 [&>svg]:size-4 [&>svg]:shrink-0 [&>svg]:text-muted-foreground">
      {icon}
      <div className="flex min-w-0 flex-wrap items-center gap-x-2">{children}</div>
    </div>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="grid gap-2 rounded-lg border p-3">
      <h3 className="text-xs font-semibold tracking-wide text-muted-foreground uppercase">{title}</h3>
      {children}
    </section>
  );
}

function Figures({ items }: { items: [string, string, string?][] }) {
  return (
    <dl className="grid grid-cols-2 gap-2 sm:grid-cols-4">
      {items.map(([label, value, tone]) => (
        <div key={label}>
          <dt className="text-xs text-muted-foreground">{label}</dt>
          <dd className={`text-base font-semibold tabular-nums ${tone ?? ""}`}>{value}</dd>
        </div>
      ))}
    </dl>
  );
}

function Rate({ value, label }: { value: number; label: string }) {
  return (
    <div className="flex items-center gap-2">
      <Progress value={value} aria-label={label} />
      <span className="shrink-0 text-xs whitespace-nowrap tabular-nums text-muted-foreground">{label}</span>
    </div>
  );
}
