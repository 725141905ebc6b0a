import { useTranslations } from "next-intl";
import { Badge } from "@/components/ui/badge";
import { Skeleton } from "@/components/ui/skeleton";
import { capabilityNames } from "@/lib/desktop/hardware-capabilities";
import type { DesktopShell } from "@/lib/desktop/shell";
import { Panel } from "./panel";
import { useHardwareCapabilities } from "./use-hardware-capabilities";

export function CapabilityList({ shell }: { shell: DesktopShell }) {
  const t = useTranslations("dashboard.capabilities");
  const state = useHardwareCapabilities(shell);
  return (
    <Panel heading={t("heading")} aria-busy={state.kind === "loading"}>
      {state.kind === "loading" && (
        <div className="grid gap-3">
          <p className="sr-only">{t("loading")}</p>
          {capabilityNames.map((name) => (
            <Skeleton key={name} className="h-5" />
          ))}
        </div>
      )}
      {state.kind === "failed" && (
        <p role="alert" className="text-error">
          {t("failed")} {state.reason}
        </p>
      )}
      {state.kind === "ready" && (
        <ul className="divide-y">
          {capabilityNames.map((name) => {
            const supported = state.capabilities[name];
            return (
              <li
                key={name}
                className="flex items-center justify-between gap-4 py-2 first:pt-0 last:pb-0"
                data-capability={name}
                data-supported={supported}
              >
                <span>{t(name)}</span>
                <Badge variant={supported ? "success" : "secondary"}>
                  {supported ? t("supported") : t("unsupported")}
                </Badge>
              </li>
            );
          })}
        </ul>
      )}
    </Panel>
  );
}
