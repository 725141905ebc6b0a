"use client";

import { getStats } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useEffect, useState } from "react";
import { StatCard, type StatItem } from "@/components/list";
import { isStatKey, statKeyOf } from "@/components/list/stat-keys";
import { Skeleton } from "@/components/ui/skeleton";
import { useOperation } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { dashboardStatKeys, isSensitiveStat, placeholderStats, shownStats } from "./dashboard-stats-items";

/** The row of figures at the top of the dashboard; money figures stay behind the PIN. */
export function DashboardStats() {
  const t = useTranslations("dashboard");
  const { config } = useSchoolConfig();
  const [items, setItems] = useState<StatItem[]>(placeholderStats);
  const { mutate, isPending } = useOperation(getStats, {
    alert: false,
    actions: { onSuccess: (payload) => setItems(payload?.stats ?? []) },
  });
  useEffect(() => mutate({}), [mutate]);

  return (
    <div className="grid grid-cols-1 gap-3 md:grid-cols-3 lg:grid-cols-6" aria-busy={isPending}>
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
  );
}
