import { useEffect, useState } from "react";
import { followEvent } from "@/lib/desktop/follow-event";
import { type NetStatus, readNetStatus } from "@/lib/desktop/net-status";
import type { DesktopShell } from "@/lib/desktop/shell";

export type ConnectivityState =
  { kind: "waiting" } | { kind: "known"; status: NetStatus } | { kind: "failed"; reason: string };

/**
 * The connectivity as the program last saw it. The monitor broadcasts only changes, and its first
 * verdict may come before the page listens, so the page also asks for one probe of its own.
 */
export function useNetStatus(shell: DesktopShell): ConnectivityState {
  const [state, setState] = useState<ConnectivityState>({ kind: "waiting" });
  useEffect(() => {
    let current = true;
    let broadcastSeen = false;
    const stop = followEvent(
      shell,
      "net://status",
      (payload) => {
        const status = readNetStatus(payload);
        if (!status) return;
        broadcastSeen = true;
        setState({ kind: "known", status });
      },
      (reason) => setState({ kind: "failed", reason }),
    );
    shell.invoke("net_probe", {}).then(
      (payload) => {
        const status = readNetStatus(payload);
        // A broadcast that arrived while the probe ran is at least as recent.
        if (current && status && !broadcastSeen) setState({ kind: "known", status });
      },
      () => {},
    );
    return () => {
      current = false;
      stop();
    };
  }, [shell]);
  return state;
}
