"use client";

import { useCallback, useEffect, useState } from "react";
import type { DesktopBridge, FingerprintStatus } from "@/lib/desktop/bridge";
import { initialFingerprintStatus } from "./device-records";
import { fetchInto, follow } from "./follow";

/** The fingerprint reader's status, and its attendance watch kept running while the reader is ready. */
export function useFingerprintControl(bridge: DesktopBridge, active: boolean) {
  const [status, setStatus] = useState<FingerprintStatus>(initialFingerprintStatus);
  const inShell = active && bridge.isAvailable;

  useEffect(() => {
    if (!inShell) return;
    let live = true;
    fetchInto(
      () => bridge.fingerprintStatus(),
      setStatus,
      () => live,
    );
    const end = follow(bridge.onFingerprintStatus, setStatus);
    return () => {
      live = false;
      end();
    };
  }, [bridge, inShell]);

  const watchWanted = inShell && (status.state === "ready" || status.state === "capturing");
  useEffect(() => {
    if (!watchWanted) return;
    bridge.startFingerprintWatch().catch(() => {});
    return () => {
      bridge.stopFingerprintWatch().catch(() => {});
    };
  }, [bridge, watchWanted]);

  const refresh = useCallback(async () => {
    try {
      setStatus(await bridge.refreshFingerprint());
    } catch {
      // The status stays as it was.
    }
  }, [bridge]);

  return { status, refresh };
}
