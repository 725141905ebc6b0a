"use client";

import { useTranslations } from "next-intl";
import { useEffect } from "react";

export function Dashboard() {
  const t = useTranslations("dashboard");
  useEffect(() => {
    // The window's tests wait for this mark before they drive the page.
    document.documentElement.dataset.hydrated = "true";
  }, []);
  return (
    <div className="flex flex-col gap-5 p-4 md:p-6">
      <h1 className="text-xl font-semibold">{t("title")}</h1>
    </div>
  );
}
