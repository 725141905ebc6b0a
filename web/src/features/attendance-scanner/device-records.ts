import type { FingerprintStatus, ScannerStatus, UsbScannerStatus } from "@/lib/desktop/bridge";

// What the provider holds until the program has told it anything.

export const initialCameraStatus: ScannerStatus = {
  state: "unsupported",
  deviceIndex: null,
  deviceName: null,
  error: null,
  checkedAt: 0,
};

export const initialUsbStatus: UsbScannerStatus = {
  state: "unsupported",
  deviceId: null,
  deviceName: null,
  exclusive: false,
  baudRate: null,
  error: null,
  checkedAt: 0,
};

export const initialFingerprintStatus: FingerprintStatus = {
  state: "unsupported",
  deviceName: null,
  deviceCount: 0,
  error: null,
  checkedAt: 0,
};

/** A whole number stored as decimal text, or null when absent or anything else. */
export function storedNumber(text: string | null): number | null {
  if (text === null || !/^\d+$/.test(text.trim())) return null;
  return Number(text.trim());
}
