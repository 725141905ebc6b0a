"use client";

import { getStats } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { StatCard, type StatItem } from "@/components/list";
import { isStatKey, statKeyOf } from "@/components/list/stat-keys";
import { Skeleton } from "@/components/ui/skeleton";
import { useOpeningRead } from "@/lib/request/use-opening-read";
import { useSchoolConfig } from "@/lib/school-config";
import { dashboardStatKeys, isSensitiveStat, placeholderStats, shownStats } from "./dashboard-stats-items";

/** The row of figures at the top of the dashboard; money figures stay behind the PIN. */
export function DashboardStats() {
  const t = useTranslations("dashboard");
  const { config } = useSchoolConfig();
  const { value, isPending } = useOpeningRead(getStats, {}, (payload) => payload?.stats ?? []);
  const items: StatItem[] = value ?? placeholderStats;

  // Columns follow the room the page has, not the window: the sidebar takes its share.
  return (
    <div className="@container">
      <div className="grid grid-cols-1 gap-3 @xl:grid-cols-3 @6xl:grid-cols-6" aria-busy={isPending}>
        {isPending
          ? dashboardStatKeys.map((key) => <Skeleton key={key} className="h-[5.5rem] rounded-xl" />)
          : shownStats(items, config.hasStudentPayments).map((item) => {
              const key = statKeyOf(item.title);
              return (
                <StatCard
                  key={item.title}
                  label={isStatKey(item.title) ? t(`statistics.${item.title}`) : item.title}
                  value={item.value}
                  valueType={item.valueType ?? "none"}
                  subValue={item.subValue}
                  subValueType={item.subValueType ?? "none"}
                  icon={key.icon}
                  tone={key.tone}
                  isSensitive={isSensitiveStat(item.title)}
                />
              );
            })}
      </div>
    </div>
  );
}
