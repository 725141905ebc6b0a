"use client";

import { ArrowDown, ArrowUp, Eye, EyeOff, type LucideIcon } from "lucide-react";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { cn } from "@/lib/class-names";
import { useSensitiveAccess } from "./sensitive-access";
import { type StatTone, toneClasses } from "./stat-keys";
import {
  type FigureText,
  figureText,
  isFigureVisible,
  maskedText,
  type StatValueType,
  systemNumberFormat,
  trendText,
} from "./stat-value";

export interface StatCardProps {
  label: string;
  value: number | string;
  valueType?: StatValueType;
  subValue?: number;
  subValueType?: StatValueType;
  icon: LucideIcon;
  tone: StatTone;
  /** A money figure masked behind the PIN and hidden on request. */
  isSensitive?: boolean;
}

/** One statistic: its figure, the change against the previous period, and a mask for sensitive ones. */
export function StatCard({
  label,
  value,
  valueType,
  subValue,
  subValueType,
  icon: Icon,
  tone,
  isSensitive = false,
}: StatCardProps) {
  const t = useTranslations("dashboard");
  const general = useTranslations("general");
  const access = useSensitiveAccess();
  const [hiddenByUser, setHiddenByUser] = useState(false);
  const text: FigureText = {
    formatNumber: (figure) => systemNumberFormat.format(figure),
    currency: general("da"),
  };
  const visible = isFigureVisible({
    sensitive: isSensitive,
    hasPin: access.hasPin,
    isUnlocked: access.isUnlocked,
    hiddenByUser,
  });
  const locked = access.hasPin && !access.isUnlocked;
  const periodText = t("since_last_period") || t("vsLastPeriod");

  function pressEye() {
    if (locked) access.requestUnlock?.(() => setHiddenByUser(false));
    else setHiddenByUser((hidden) => !hidden);
  }

  return (
    <div className="@container flex min-w-0 items-start gap-3 rounded-xl border bg-card p-4 shadow-xs">
      {/* A narrow tile (six figures in a small window) gives its label the icon's room, so no word is cut. */}
      <span
        className={cn(
          "hidden size-10 shrink-0 items-center justify-center rounded-lg @[11rem]:flex",
          toneClasses[tone],
        )}
      >
        <Icon className="size-5" aria-hidden />
      </span>
      <div className="min-w-0 flex-1">
        <div className="flex items-center justify-between gap-2">
          <p className="line-clamp-2 text-sm leading-tight text-muted-foreground" title={label}>
            {label}
          </p>
          {isSensitive && (locked ? access.requestUnlock !== undefined : true) ? (
            <button
              type="button"
              onClick={pressEye}
              aria-label={t(locked ? "unlockFigure" : visible ? "hideFigure" : "showFigure", { label })}
              className="rounded-sm p-0.5 text-muted-foreground hover:text-foreground focus-visible:outline-2 focus-visible:outline-ring"
            >
              {visible ? <EyeOff className="size-4" aria-hidden /> : <Eye className="size-4" aria-hidden />}
            </button>
          ) : null}
        </div>
        <p className="mt-1 truncate text-2xl font-semibold tabular-nums tracking-tight">
          {visible ? figureText(value, valueType, text) : maskedText(valueType, text.currency)}
        </p>
        {visible && subValue !== undefined ? (
          <p className="mt-1 flex items-center gap-1 text-xs text-muted-foreground">
            <span
              className={cn(
                "inline-flex items-center gap-0.5 font-medium",
                subValue >= 0 ? "text-success" : "text-error",
              )}
              dir="ltr"
            >
              {subValue >= 0 ? (
                <ArrowUp className="size-3" aria-hidden />
              ) : (
                <ArrowDown className="size-3" aria-hidden />
              )}
              {trendText(subValue, subValueType, text)}
            </span>
            <span>{periodText}</span>
          </p>
        ) : null}
      </div>
    </div>
  );
}
