import { useFormatter, useTranslations } from "next-intl";
import type { DesktopShell } from "@/lib/desktop/shell";
import styles from "./dashboard.module.css";
import { Panel } from "./panel";
import { type ConnectivityState, useNetStatus } from "./use-net-status";

function connectivityMark(state: ConnectivityState): string {
  if (state.kind !== "known") return state.kind;
  return state.status.online ? "online" : "offline";
}

export function ConnectivityStatus({ shell }: { shell: DesktopShell }) {
  const t = useTranslations("connectivity");
  const format = useFormatter();
  const state = useNetStatus(shell);
  return (
    <Panel heading={t("heading")} data-connectivity={connectivityMark(state)}>
      {state.kind === "waiting" && <p className={styles.muted}>{t("waiting")}</p>}
      {state.kind === "failed" && (
        <p role="alert" className={styles.failure}>
          {t("failed")} {state.reason}
        </p>
      )}
      {state.kind === "known" && (
        <dl className={styles.facts}>
          <div>
            <dt className={styles.visuallyHidden}>{t("heading")}</dt>
            {/* Only a change of verdict is announced, not every new time of check. */}
            <dd className={state.status.online ? styles.online : styles.offline} aria-live="polite">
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
    </Panel>
  );
}
