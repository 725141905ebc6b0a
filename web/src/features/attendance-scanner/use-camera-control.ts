"use client";

import { useCallback, useEffect, useState } from "react";
import type { CameraDevice, DesktopBridge, ScannerStatus } from "@/lib/desktop/bridge";
import { localStore, storageKeys } from "@/lib/storage";
import { initialCameraStatus, storedNumber } from "./device-records";
import { fetchInto, follow } from "./follow";

/** The camera QR scanner: support, status, camera list and choice. It never starts by itself. */
export function useCameraControl(bridge: DesktopBridge, active: boolean, refusedText: string) {
  const [supported, setSupported] = useState(false);
  const [status, setStatus] = useState<ScannerStatus>(initialCameraStatus);
  const [devices, setDevices] = useState<CameraDevice[]>([]);
  const [deviceIndex, setDeviceIndex] = useState<number | null>(null);

  useEffect(() => {
    let live = true;
    fetchInto(
      () => bridge.hardwareCapabilities(),
      (capabilities) => setSupported(capabilities.qrScanner === true),
      () => live,
    );
    return () => {
      live = false;
    };
  }, [bridge]);

  const following = supported && active;
  useEffect(() => {
    if (!following) return;
    let live = true;
    fetchInto(
      () => bridge.qrScannerStatus(),
      setStatus,
      () => live,
    );
    const end = follow(bridge.onScannerStatus, setStatus);
    return () => {
      live = false;
      end();
    };
  }, [bridge, following]);

  const refreshDevices = useCallback(async () => {
    if (!supported) return;
    try {
      const list = await bridge.listCameras();
      const saved = storedNumber(localStore.get(storageKeys.scannerDevice));
      setDevices(list);
      setDeviceIndex(list.some((camera) => camera.index === saved) ? saved : (list[0]?.index ?? null));
    } catch {
      setDevices([]);
    }
  }, [bridge, supported]);

  useEffect(() => {
    void refreshDevices();
  }, [refreshDevices]);

  const start = useCallback(
    async (index?: number) => {
      const chosen = index ?? deviceIndex ?? 0;
      try {
        if (!(await bridge.requestCameraPermission())) {
          setStatus((current) => ({
            ...current,
            state: "denied",
            error: refusedText,
            checkedAt: Date.now(),
          }));
          return;
        }
        localStore.set(storageKeys.scannerDevice, String(chosen));
        setDeviceIndex(chosen);
        setStatus(await bridge.startQrScanner(chosen));
      } catch {
        // The status stays as it was; the program broadcasts its own failures.
      }
    },
    [bridge, deviceIndex, refusedText],
  );

  const stop = useCallback(async () => {
    try {
      setStatus(await bridge.stopQrScanner());
    } catch {
      // As for start.
    }
  }, [bridge]);

  return { supported: following, status, devices, deviceIndex, start, stop, refreshDevices };
}
