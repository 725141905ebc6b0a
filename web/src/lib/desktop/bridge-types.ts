import type {
  CameraDevice,
  EnrolmentProgress,
  EnrolmentResult,
  FingerprintScan,
  FingerprintStatus,
  HardwareCapabilities,
  NetStatus,
  ScanEvent,
  ScannerStatus,
  UpdateProgress,
  UsbScannerAccess,
  UsbScannerDevice,
  UsbScannerStatus,
} from "./records";

/** Ends a subscription. */
export type Unsubscribe = () => void;

type Subscribe<Payload> = (callback: (payload: Payload) => void) => Promise<Unsubscribe>;

/**
 * Every native command and event of the desktop program as one object. In the program a command
 * rejects with its failure text (a string); in a browser the six desktop-only actions reject with
 * `NativeUnsupportedError` and everything else answers its fallback.
 */
export type DesktopBridge = {
  readonly isAvailable: boolean;
  probeNetwork(): Promise<NetStatus>;
  onNetworkStatus: Subscribe<NetStatus>;
  hardwareCapabilities(): Promise<HardwareCapabilities>;
  listCameras(): Promise<CameraDevice[]>;
  requestCameraPermission(): Promise<boolean>;
  qrScannerStatus(): Promise<ScannerStatus>;
  startQrScanner(deviceIndex?: number): Promise<ScannerStatus>;
  stopQrScanner(): Promise<ScannerStatus>;
  onQrScan: Subscribe<ScanEvent>;
  onScannerStatus: Subscribe<ScannerStatus>;
  simulateQrScan(raw: string): Promise<void>;
  listUsbScanners(): Promise<UsbScannerDevice[]>;
  usbScannerStatus(): Promise<UsbScannerStatus>;
  startUsbScanner(deviceId?: string, baudRate?: number): Promise<UsbScannerStatus>;
  stopUsbScanner(): Promise<UsbScannerStatus>;
  onUsbScannerStatus: Subscribe<UsbScannerStatus>;
  usbScannerAccess(): Promise<UsbScannerAccess>;
  requestUsbScannerAccess(): Promise<UsbScannerAccess>;
  fingerprintStatus(): Promise<FingerprintStatus>;
  openFingerprint(): Promise<FingerprintStatus>;
  refreshFingerprint(): Promise<FingerprintStatus>;
  startFingerprintWatch(): Promise<FingerprintStatus>;
  stopFingerprintWatch(): Promise<FingerprintStatus>;
  onFingerprintScan: Subscribe<FingerprintScan>;
  closeFingerprint(): Promise<FingerprintStatus>;
  enrolFingerprint(timeoutSeconds?: number): Promise<EnrolmentResult>;
  onFingerprintProgress: Subscribe<EnrolmentProgress>;
  onFingerprintStatus: Subscribe<FingerprintStatus>;
  alertWindow(): Promise<void>;
  openExternal(url: string): Promise<void>;
  /** Resolves to the path of the downloaded installer. */
  downloadUpdate(url: string): Promise<string>;
  installUpdate(path: string): Promise<void>;
  /** The paper of the next print dialog ("a4-portrait", "a4-landscape", "till-80mm"). */
  setPrintPaper(paper: string): Promise<void>;
  onUpdateProgress: Subscribe<UpdateProgress>;
};
