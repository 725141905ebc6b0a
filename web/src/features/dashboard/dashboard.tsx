"use client";

import { useTranslations } from "next-intl";
import { useEffect } from "react";
import { useDesktopShell } from "@/lib/desktop/use-desktop-shell";
import { CapabilityList } from "./capability-list";
import { ConnectivityStatus } from "./connectivity-status";

export function Dashboard() {
  const t = useTranslations("dashboard");
  const presence = useDesktopShell();
  useEffect(() => {
    // The window's tests wait for this mark before they drive the page.
    document.documentElement.dataset.hydrated = "true";
  }, []);
  return (
    <main className="mx-auto max-w-5xl px-6 py-8">
      <h1 className="mb-6 text-xl font-semibold">{t("title")}</h1>
      {presence.kind === "absent" && <p className="text-muted-foreground">{t("browserOnly")}</p>}
      {presence.kind === "present" && (
        <div className="grid grid-cols-[repeat(auto-fit,minmax(18rem,1fr))] items-start gap-4">
          <ConnectivityStatus shell={presence.shell} />
          <CapabilityList shell={presence.shell} />
        </div>
      )}
    </main>
  );
}
