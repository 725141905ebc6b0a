import { useTranslations } from "next-intl";
import { capabilityNames } from "@/lib/desktop/hardware-capabilities";
import type { DesktopShell } from "@/lib/desktop/shell";
import styles from "./dashboard.module.css";
import { Panel } from "./panel";
import { useHardwareCapabilities } from "./use-hardware-capabilities";

export function CapabilityList({ shell }: { shell: DesktopShell }) {
  const t = useTranslations("dashboard.capabilities");
  const state = useHardwareCapabilities(shell);
  return (
    <Panel heading={t("heading")} aria-busy={state.kind === "loading"}>
      {state.kind === "loading" && <p className={styles.muted}>{t("loading")}</p>}
      {state.kind === "failed" && (
        <p role="alert" className={styles.failure}>
          {t("failed")} {state.reason}
        </p>
      )}
      {state.kind === "ready" && (
        <ul className={styles.capabilities}>
          {capabilityNames.map((name) => {
            const supported = state.capabilities[name];
            return (
              <li key={name} className={styles.capability} data-capability={name} data-supported={supported}>
                <span>{t(name)}</span>
                <span className={supported ? styles.supported : styles.unsupported}>
                  {supported ? t("supported") : t("unsupported")}
                </span>
              </li>
            );
          })}
        </ul>
      )}
    </Panel>
  );
}
