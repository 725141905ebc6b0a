import type { FingerprintStatus, ScannerStatus, UsbScannerStatus } from "@/lib/desktop/bridge";
import type { ScannerPanelSource } from "./scanner-source";

export type DotTone = "green" | "amber" | "grey" | "red";
export type Dot = { tone: DotTone; pulsing: boolean };

const dot = (tone: DotTone, pulsing = false): Dot => ({ tone, pulsing });

export const cameraDot: Record<ScannerStatus["state"], Dot> = {
  running: dot("green"),
  starting: dot("amber", true),
  idle: dot("grey"),
  unsupported: dot("grey"),
  denied: dot("red"),
  error: dot("red"),
};

export const usbDot: Record<UsbScannerStatus["state"], Dot> = {
  listening: dot("green"),
  disconnected: dot("amber"),
  idle: dot("grey"),
  unsupported: dot("grey"),
  denied: dot("red"),
  error: dot("red"),
};

export const readerDot: Record<FingerprintStatus["state"], Dot> = {
  ready: dot("green"),
  capturing: dot("amber", true),
  disconnected: dot("grey"),
  unsupported: dot("grey"),
  driverMissing: dot("red"),
  error: dot("red"),
};

export function isCameraOn(status: ScannerStatus): boolean {
  return status.state === "running" || status.state === "starting";
}

export function isUsbOn(status: UsbScannerStatus): boolean {
  return status.state === "listening";
}

export function isReaderOn(status: FingerprintStatus): boolean {
  return status.state === "ready" || status.state === "capturing";
}

/** Anything but off: a stop is what the button offers. */
export function isUsbActive(status: UsbScannerStatus): boolean {
  return status.state !== "idle" && status.state !== "unsupported";
}

/** The header button's dot: green while any attendance device is on. */
export function anyDeviceOn(source: ScannerPanelSource): boolean {
  return isCameraOn(source.status) || isUsbOn(source.usb.status) || isReaderOn(source.fingerprint);
}
