"use client";

import { useFormatter, useTranslations } from "next-intl";
import { useId } from "react";
import type { DesktopShell } from "@/lib/desktop/shell";
import styles from "./dashboard.module.css";
import { useNetStatus } from "./use-net-status";

export function ConnectivityStatus({ shell }: { shell: DesktopShell }) {
  const t = useTranslations("connectivity");
  const format = useFormatter();
  const state = useNetStatus(shell);
  const headingId = useId();
  return (
    <section className={styles.panel} aria-labelledby={headingId}>
      <h2 id={headingId} className={styles.panelHeading}>
        {t("heading")}
      </h2>
      <div
        role="status"
        data-connectivity={state.kind === "known" ? String(state.status.online) : state.kind}
      >
        {state.kind === "waiting" && <p className={styles.muted}>{t("waiting")}</p>}
        {state.kind === "failed" && (
          <p className={styles.failure}>
            {t("failed")} {state.reason}
          </p>
        )}
        {state.kind === "known" && (
          <dl className={styles.facts}>
            <div>
              <dt className={styles.visuallyHidden}>{t("heading")}</dt>
              <dd className={state.status.online ? styles.online : styles.offline}>
                {state.status.online ? t("online") : t("offline")}
              </dd>
            </div>
            <div>
              <dt className={styles.muted}>{t("lastCheck")}</dt>
              <dd>
                <time dateTime={new Date(state.status.checkedAt).toISOString()}>
                  {format.dateTime(new Date(state.status.checkedAt), { timeStyle: "medium" })}
                </time>
              </dd>
            </div>
          </dl>
        )}
      </div>
    </section>
  );
}
