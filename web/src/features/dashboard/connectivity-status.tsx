import { useFormatter, useTranslations } from "next-intl";
import { cn } from "@/lib/class-names";
import type { DesktopShell } from "@/lib/desktop/shell";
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
      {state.kind === "waiting" && <p className="text-muted-foreground">{t("waiting")}</p>}
      {state.kind === "failed" && (
        <p role="alert" className="text-error">
          {t("failed")} {state.reason}
        </p>
      )}
      {state.kind === "known" && (
        <dl className="flex flex-wrap items-baseline gap-x-6 gap-y-2">
          <div className="flex gap-2">
            <dt className="sr-only">{t("heading")}</dt>
            {/* Only a change of verdict is announced, not every new time of check. */}
            <dd
              className={cn(
                "inline-flex items-center gap-2 font-semibold before:size-2 before:rounded-full before:bg-current",
                state.status.online ? "text-success" : "text-error",
              )}
              aria-live="polite"
            >
              {state.status.online ? t("online") : t("offline")}
            </dd>
          </div>
          <div className="flex gap-2">
            <dt className="text-muted-foreground">{t("lastCheck")}</dt>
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
