"use client";

import { useCallback, useEffect, useState } from "react";
import type {
  DesktopBridge,
  UsbScannerAccess,
  UsbScannerDevice,
  UsbScannerStatus,
} from "@/lib/desktop/bridge";
import { localStore, storageKeys } from "@/lib/storage";
import { initialUsbStatus, storedNumber } from "./device-records";
import { fetchInto, follow } from "./follow";

export type UsbAccess = UsbScannerAccess | "unknown";

/**
 * The USB card scanner: status, device list, access word, and the start of the scanner that last
 * listened, once each time the provider becomes active.
 */
export function useUsbScannerControl(bridge: DesktopBridge, active: boolean) {
  const [status, setStatus] = useState<UsbScannerStatus>(initialUsbStatus);
  const [devices, setDevices] = useState<UsbScannerDevice[]>([]);
  const [access, setAccess] = useState<UsbAccess>("unknown");
  const inShell = active && bridge.isAvailable;

  const start = useCallback(
    async (deviceId: string) => {
      const baudRate = storedNumber(localStore.get(storageKeys.scannerUsbBaud));
      try {
        const answered = await bridge.startUsbScanner(deviceId, baudRate || undefined);
        setStatus(answered);
        if (answered.state === "listening" && answered.deviceId) {
          localStore.set(storageKeys.scannerUsb, answered.deviceId);
          if (answered.baudRate !== null)
            localStore.set(storageKeys.scannerUsbBaud, String(answered.baudRate));
        }
      } catch {
        // The status stays as it was; the listener broadcasts its own failures.
      }
    },
    [bridge],
  );

  const stop = useCallback(async () => {
    localStore.remove(storageKeys.scannerUsb);
    localStore.remove(storageKeys.scannerUsbBaud);
    try {
      setStatus(await bridge.stopUsbScanner());
    } catch {
      // As for start.
    }
  }, [bridge]);

  const refresh = useCallback(async () => {
    try {
      const [list, word] = await Promise.all([bridge.listUsbScanners(), bridge.usbScannerAccess()]);
      setDevices(list);
      setAccess(word);
    } catch {
      setDevices([]);
    }
  }, [bridge]);

  const requestAccess = useCallback(async () => {
    try {
      setAccess(await bridge.requestUsbScannerAccess());
    } catch {
      // The access word stays as it was.
    }
  }, [bridge]);

  useEffect(() => {
    if (!inShell) return;
    let live = true;
    fetchInto(
      () => bridge.usbScannerStatus(),
      setStatus,
      () => live,
    );
    const end = follow(bridge.onUsbScannerStatus, setStatus);
    return () => {
      live = false;
      end();
    };
  }, [bridge, inShell]);

  useEffect(() => {
    if (!inShell) return;
    let live = true;
    const resume = async () => {
      const word = await bridge.usbScannerAccess();
      if (!live) return;
      setAccess(word);
      const saved = localStore.get(storageKeys.scannerUsb);
      // A keyboard-mode scanner needs the permission that the operator gave last time.
      if (!saved || (saved.startsWith("hid:") && word !== "granted")) return;
      const list = await bridge.listUsbScanners();
      if (!live) return;
      setDevices(list);
      if (list.some((device) => device.id === saved)) await start(saved);
    };
    resume().catch(() => {});
    return () => {
      live = false;
    };
  }, [bridge, inShell, start]);

  return { status, devices, access, start, stop, refresh, requestAccess };
}
