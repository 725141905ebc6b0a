import type { HardwareCapabilities } from "./hardware-capabilities";
import type { NetStatus } from "./net-status";

export type { HardwareCapabilities, NetStatus };

/** The web fallback's own state word; the program never sends it. */
type Unsupported = "unsupported";

export type ScannerStatus = {
  state: "idle" | "starting" | "running" | "denied" | "error" | Unsupported;
  deviceIndex: number | null;
  deviceName: string | null;
  error: string | null;
  checkedAt: number;
};

export type CameraDevice = { index: number; name: string; description: string };

/** A card text read by the camera or a USB scanner. */
export type ScanEvent = { raw: string; at: number };

export type UsbScannerStatus = {
  state: "idle" | "listening" | "disconnected" | "denied" | "error" | Unsupported;
  deviceId: string | null;
  deviceName: string | null;
  exclusive: boolean;
  baudRate: number | null;
  error: string | null;
  checkedAt: number;
};

export type UsbScannerDevice = {
  id: string;
  transport: "serial" | "hid";
  vendorId: number;
  productId: number;
  name: string;
  manufacturer: string | null;
  serial: string | null;
  isKeyboard: boolean;
  likelyScanner: boolean;
  needsPermission: boolean;
};

export type UsbScannerAccess = "granted" | "denied";

export type FingerprintStatus = {
  state: "disconnected" | "ready" | "capturing" | "driverMissing" | "error" | Unsupported;
  deviceName: string | null;
  deviceCount: number;
  error: string | null;
  checkedAt: number;
};

export type FingerprintScan = {
  template: string;
  version: string;
  studentId: string | null;
  score: number | null;
  candidates: number;
  at: number;
};

export type EnrolmentResult = { template: string; version: string; quality: number | null };

export type EnrolmentProgress = {
  captured: number;
  required: number;
  quality: number | null;
  error: string | null;
};

export type UpdateProgress = { downloaded: number; total: number | null; percent: number; done: boolean };
