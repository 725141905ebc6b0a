"use client";

import { createContext, useContext } from "react";
import type {
  CameraDevice,
  FingerprintStatus,
  ScannerStatus,
  UsbScannerDevice,
  UsbScannerStatus,
} from "@/lib/desktop/bridge";
import type { ScanPhase } from "./scan-phase";
import type { UsbAccess } from "./use-usb-scanner-control";

/** What the attendance scanner offers the scanner panel: the devices' statuses and their controls. */
export type AttendanceScannerContextValue = {
  /** The provider is active: the school takes attendance. */
  isSupported: boolean;
  /** The program can scan with a camera, and the provider is active. */
  cameraSupported: boolean;
  status: ScannerStatus;
  devices: CameraDevice[];
  deviceIndex: number | null;
  /** Starts the camera: the given index, else the chosen one, else 0. */
  start(deviceIndex?: number): Promise<void>;
  stop(): Promise<void>;
  refreshDevices(): Promise<void>;
  usb: {
    status: UsbScannerStatus;
    devices: UsbScannerDevice[];
    access: UsbAccess;
    start(deviceId: string): Promise<void>;
    stop(): Promise<void>;
    refresh(): Promise<void>;
    requestAccess(): Promise<void>;
  };
  fingerprint: FingerprintStatus;
  refreshFingerprint(): Promise<void>;
  wedge: { listening: boolean };
  phase: ScanPhase;
};

export const AttendanceScannerContext = createContext<AttendanceScannerContextValue | null>(null);

/** The scanner's state, or null outside `AttendanceScannerProvider`. */
export function useAttendanceScanner(): AttendanceScannerContextValue | null {
  return useContext(AttendanceScannerContext);
}
