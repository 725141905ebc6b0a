import { useEffect, useState } from "react";
import { followEvent } from "@/lib/desktop/follow-event";
import { type NetStatus, readNetStatus } from "@/lib/desktop/net-status";
import type { DesktopShell } from "@/lib/desktop/shell";

export type ConnectivityState =
  { kind: "waiting" } | { kind: "known"; status: NetStatus } | { kind: "failed"; reason: string };

/** The last status that the connectivity monitor broadcast since the page opened. */
export function useNetStatus(shell: DesktopShell): ConnectivityState {
  const [state, setState] = useState<ConnectivityState>({ kind: "waiting" });
  useEffect(
    () =>
      followEvent(
        shell,
        "net://status",
        (payload) => {
          const status = readNetStatus(payload);
          if (status) setState({ kind: "known", status });
        },
        (reason) => setState({ kind: "failed", reason }),
      ),
    [shell],
  );
  return state;
}
