"use client";

import { useTranslations } from "next-intl";
import { Tabs, TabsList, TabsTrigger } from "@/components/ui/tabs";

/** "Semester 1" … "Semester n"; choosing one reads the current view again. */
export function SemesterTabs({
  count,
  value,
  onChange,
}: {
  count: number;
  value: number;
  onChange: (semester: number) => void;
}) {
  const t = useTranslations("classMarks");
  return (
    <Tabs value={String(value)} onValueChange={(chosen) => onChange(Number(chosen))}>
      <TabsList aria-label={t("semester")}>
        {Array.from({ length: count }, (_, index) => index + 1).map((number) => (
          <TabsTrigger key={number} value={String(number)}>
            {t("semesterNumber", { number })}
          </TabsTrigger>
        ))}
      </TabsList>
    </Tabs>
  );
}
