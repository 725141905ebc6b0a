"use client";

import { useTranslations } from "next-intl";
import type { CSSProperties } from "react";
import { Skeleton } from "@/components/ui/skeleton";
import { StatCard } from "./stat-card";
import { isStatKey, statKeyOf } from "./stat-keys";
import type { StatItem } from "./stat-value";

export interface StatsRowProps {
  items: StatItem[] | undefined;
  pending?: boolean;
  /** Columns while there are no items; six when not given. */
  defaultLength?: number;
}

/** Shown until a list's first reply brings its own statistics. */
const placeholderItems: StatItem[] = [
  "total_amount",
  "unpaid_students",
  "paid_students",
  "debt_students",
].map((title) => ({ title, value: 0 }));

/** The statistics above a list page: one tile per item, labelled and coloured by its key. */
export function StatsRow({ items, pending = false, defaultLength = 6 }: StatsRowProps) {
  const t = useTranslations("dashboard");
  const shown = items !== undefined && items.length > 0 ? items : placeholderItems;
  const columns = items !== undefined && items.length > 0 ? items.length : defaultLength;
  const grid = { "--stat-columns": columns } as CSSProperties;

  return (
    <div
      className="grid grid-cols-1 gap-3 md:grid-cols-[repeat(var(--stat-columns),minmax(0,1fr))]"
      style={grid}
    >
      {pending
        ? Array.from({ length: columns }, (_, index) => (
            // biome-ignore lint/suspicious/noArrayIndexKey: placeholders have nothing else to be told apart by
            <Skeleton key={index} className="h-[5.5rem] rounded-xl" />
          ))
        : shown.map((item) => {
            const key = statKeyOf(item.title);
            return (
              <StatCard
                key={item.title}
                label={isStatKey(item.title) ? t(`statistics.${item.title}`) : item.title}
                value={item.value}
                valueType={item.valueType}
                subValue={item.subValue}
                subValueType={item.subValueType}
                icon={key.icon}
                tone={key.tone}
                isSensitive={"sensitive" in key && key.sensitive === true}
              />
            );
          })}
    </div>
  );
}
