import { AppConfig, developmentApiUrl } from "../app-config";
import type { DesktopBridge } from "./bridge-types";
import type { FingerprintStatus, HardwareCapabilities, ScannerStatus, UsbScannerStatus } from "./records";

/** Why a feature that needs the desktop program did nothing in a browser. */
export class NativeUnsupportedError extends Error {
  override readonly name = "NativeUnsupportedError";

  constructor(readonly feature: string) {
    super(`"${feature}" is only available in the Kelto desktop app.`);
  }
}

// The same objects every time, so a caller may compare them.
export const fallbackCapabilities: Readonly<HardwareCapabilities> = Object.freeze({
  qrScanner: false,
  fingerprint: false,
  cardReader: false,
  labelPrinter: false,
});

export const fallbackCameraStatus: Readonly<ScannerStatus> = Object.freeze({
  state: "unsupported",
  deviceIndex: null,
  deviceName: null,
  error: null,
  checkedAt: 0,
});

export const fallbackUsbStatus: Readonly<UsbScannerStatus> = Object.freeze({
  state: "unsupported",
  deviceId: null,
  deviceName: null,
  exclusive: false,
  baudRate: null,
  error: null,
  checkedAt: 0,
});

export const fallbackFingerprintStatus: Readonly<FingerprintStatus> = Object.freeze({
  state: "unsupported",
  deviceName: null,
  deviceCount: 0,
  error: null,
  checkedAt: 0,
});

const noSubscription = () => Promise.resolve(() => {});

function refuse(feature: string): () => Promise<never> {
  return () => Promise.reject(new NativeUnsupportedError(feature));
}

/** What a plain browser answers: empty lists, "unsupported", and a probe through its own fetch. */
export function createWebFallback(): DesktopBridge {
  const probeNetwork: DesktopBridge["probeNetwork"] = async () => {
    const endpoint = AppConfig.baseUrl || developmentApiUrl;
    const started = Date.now();
    try {
      // An opaque answer is an answer: the host is reachable.
      await fetch(endpoint, { method: "HEAD", mode: "no-cors", cache: "no-store" });
      const now = Date.now();
      return {
        online: true,
        apiReachable: true,
        endpoint,
        checkedAt: now,
        latencyMs: now - started,
        error: null,
      };
    } catch (error) {
      return {
        online: typeof navigator === "undefined" ? false : navigator.onLine,
        apiReachable: false,
        endpoint,
        checkedAt: Date.now(),
        latencyMs: null,
        error: error instanceof Error ? error.message : String(error),
      };
    }
  };

  return {
    isAvailable: false,
    probeNetwork,
    onNetworkStatus: async (callback) => {
      const probe = () => {
        void probeNetwork().then(callback);
      };
      window.addEventListener("online", probe);
      window.addEventListener("offline", probe);
      return () => {
        window.removeEventListener("online", probe);
        window.removeEventListener("offline", probe);
      };
    },
    hardwareCapabilities: async () => fallbackCapabilities,
    listCameras: async () => [],
    requestCameraPermission: async () => false,
    qrScannerStatus: async () => fallbackCameraStatus,
    startQrScanner: refuse("QR scanning"),
    stopQrScanner: async () => fallbackCameraStatus,
    onQrScan: noSubscription,
    onScannerStatus: noSubscription,
    simulateQrScan: refuse("QR scanning"),
    listUsbScanners: async () => [],
    usbScannerStatus: async () => fallbackUsbStatus,
    startUsbScanner: refuse("USB scanner"),
    stopUsbScanner: async () => fallbackUsbStatus,
    onUsbScannerStatus: noSubscription,
    usbScannerAccess: async () => "denied",
    requestUsbScannerAccess: async () => "denied",
    fingerprintStatus: async () => fallbackFingerprintStatus,
    openFingerprint: async () => fallbackFingerprintStatus,
    refreshFingerprint: async () => fallbackFingerprintStatus,
    startFingerprintWatch: async () => fallbackFingerprintStatus,
    stopFingerprintWatch: async () => fallbackFingerprintStatus,
    onFingerprintScan: noSubscription,
    closeFingerprint: async () => fallbackFingerprintStatus,
    enrolFingerprint: refuse("Fingerprint enrolment"),
    onFingerprintProgress: noSubscription,
    onFingerprintStatus: noSubscription,
    alertWindow: async () => {},
    openExternal: async (url) => {
      window.open(url, "_blank", "noopener");
    },
    downloadUpdate: refuse("In-app update"),
    installUpdate: refuse("In-app update"),
    // A browser honours the printout's own `@page` rule.
    setPrintPaper: async () => {},
    onUpdateProgress: noSubscription,
  };
}
