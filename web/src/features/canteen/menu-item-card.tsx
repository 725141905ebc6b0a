"use client";

import type { MenuItem } from "@kelto/contract";
import { Pencil, Trash2 } from "lucide-react";
import { useFormatter, useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { Button } from "@/components/ui/button";
import { MealSign } from "./meal-types";

const shownIngredients = 3;
const localZone = Intl.DateTimeFormat().resolvedOptions().timeZone;
const day = { month: "short", day: "numeric", year: "numeric", timeZone: localZone } as const;
const time = { hour: "2-digit", minute: "2-digit", hourCycle: "h23", timeZone: localZone } as const;

/** One menu item: what it is, when it is served, what it costs, and its edit and delete buttons. */
export function MenuItemCard({
  item,
  onEdit,
  onDelete,
}: {
  item: MenuItem;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const t = useTranslations("canteen");
  const general = useTranslations("general");
  const format = useFormatter();
  const hidden = item.ingredients.length - shownIngredients;
  // The day, a blank and the time ("Dec 28, 2026 12:00"): joined here, since a locale's own
  // date-and-time pattern puts a comma or a word between them.
  const start = `${format.dateTime(item.startDate, day)} ${format.dateTime(item.startDate, time)}`;
  const end = format.dateTime(item.endDate, item.isPeriodic ? day : time);

  return (
    <article
      className="flex flex-col gap-3 rounded-xl border bg-card p-4 shadow-xs"
      data-menu-item={item._id}
    >
      <div className="flex items-start gap-3">
        <span className="flex size-10 shrink-0 items-center justify-center rounded-lg bg-warning-soft text-warning">
          <MealSign type={item.type} className="size-5" />
        </span>
        <div className="min-w-0 flex-1">
          <h3 className="truncate text-sm font-semibold" title={item.name}>
            {item.name}
          </h3>
          <p className="text-xs text-muted-foreground">{t(`types.${item.type}`)}</p>
        </div>
        <div className="flex shrink-0 gap-0.5">
          <Button variant="ghost" size="icon" onClick={onEdit} aria-label={t("edit", { name: item.name })}>
            <Pencil aria-hidden />
          </Button>
          <Button
            variant="ghost"
            size="icon"
            onClick={onDelete}
            aria-label={t("delete", { name: item.name })}
          >
            <Trash2 className="text-error" aria-hidden />
          </Button>
        </div>
      </div>
      <div className="flex flex-wrap gap-1.5">
        {item.ingredients.length === 0 ? (
          <span className="text-xs text-muted-foreground">{t("noIngredients")}</span>
        ) : (
          <>
            {item.ingredients.slice(0, shownIngredients).map((ingredient, index) => (
              // biome-ignore lint/suspicious/noArrayIndexKey: ingredients may repeat
              <Badge key={`${index}:${ingredient}`} variant="secondary">
                {ingredient}
              </Badge>
            ))}
            {hidden > 0 ? <Badge variant="outline">{t("more", { count: hidden })}</Badge> : null}
          </>
        )}
      </div>
      <p className="text-xs text-muted-foreground">
        {t("from", { date: start })} {t("to", { date: end })}
      </p>
      <div className="mt-auto flex items-center justify-between gap-2 border-t pt-3">
        {item.isPaid ? (
          <span className="flex items-center gap-2 text-sm font-semibold tabular-nums">
            {format.number(item.price ?? 0)} {general("da")}
            <Badge variant="warning">{t("paid")}</Badge>
          </span>
        ) : (
          <Badge variant="success">{t("free")}</Badge>
        )}
        <Badge variant={item.isPeriodic ? "feature" : "secondary"}>
          {t(item.isPeriodic ? "weekly" : "oneTime")}
        </Badge>
      </div>
    </article>
  );
}
