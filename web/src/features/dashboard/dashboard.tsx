"use client";

import { useTranslations } from "next-intl";
import { useEffect } from "react";
import { useDesktopShell } from "@/lib/desktop/use-desktop-shell";
import { CapabilityList } from "./capability-list";
import { ConnectivityStatus } from "./connectivity-status";
import styles from "./dashboard.module.css";

export function Dashboard() {
  const t = useTranslations("dashboard");
  const presence = useDesktopShell();
  useEffect(() => {
    // The window's tests wait for this mark before they drive the page.
    document.documentElement.dataset.hydrated = "true";
  }, []);
  return (
    <main className={styles.page}>
      <h1 className={styles.title}>{t("title")}</h1>
      {presence.kind === "absent" && <p className={styles.muted}>{t("browserOnly")}</p>}
      {presence.kind === "present" && (
        <div className={styles.panels}>
          <ConnectivityStatus shell={presence.shell} />
          <CapabilityList shell={presence.shell} />
        </div>
      )}
    </main>
  );
}
