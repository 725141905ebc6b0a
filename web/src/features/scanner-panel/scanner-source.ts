import type {
  CameraDevice,
  FingerprintStatus,
  ScannerStatus,
  UsbScannerAccess,
  UsbScannerDevice,
  UsbScannerStatus,
} from "@/lib/desktop/bridge";

/**
 * What the panel reads from the attendance scanner's context. The panel keeps no device state:
 * every status comes from here and every action goes back through it.
 */
export type ScannerPanelSource = {
  isSupported: boolean;
  cameraSupported: boolean;
  status: ScannerStatus;
  devices: readonly CameraDevice[];
  deviceIndex: number | null;
  start: (deviceIndex?: number) => unknown;
  stop: () => unknown;
  refreshDevices: () => unknown;
  usb: {
    status: UsbScannerStatus;
    devices: readonly UsbScannerDevice[];
    /** "unknown" until the program has been asked. */
    access: UsbScannerAccess | "unknown";
    start: (deviceId: string) => unknown;
    stop: () => unknown;
    refresh: () => unknown;
    requestAccess: () => unknown;
  };
  fingerprint: FingerprintStatus;
  refreshFingerprint: () => unknown;
  wedge: { listening: boolean };
};
