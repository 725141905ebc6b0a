"use client";

import { Soup } from "lucide-react";
import { useTranslations } from "next-intl";
import { localePath } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { DashboardSection } from "./dashboard-section";
import { ShortcutCard } from "./shortcut-card";

/** The optional modules of the school's type; nothing at all when its type has none. */
export function AddonsSection() {
  const t = useTranslations("dashboard");
  const { config } = useSchoolConfig();
  if (!config.hasCanteen) return null;
  return (
    <DashboardSection heading={t("addons")}>
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        <ShortcutCard
          href={localePath("/u/canteen/")}
          label={t("canteen")}
          description={t("canteen_description")}
          icon={Soup}
          tone="orange"
        />
      </div>
    </DashboardSection>
  );
}
