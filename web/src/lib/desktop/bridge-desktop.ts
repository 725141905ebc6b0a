import type { DesktopBridge, Unsubscribe } from "./bridge-types";
import type { DesktopShell } from "./shell";

/**
 * The bridge inside the desktop program. The shell's script interface is looked up on the first
 * call that needs it and kept; failures are passed on as the program sent them.
 */
export function createDesktopBridge(locate: () => DesktopShell | undefined): DesktopBridge {
  let shell: DesktopShell | undefined;
  const loaded = (): DesktopShell => {
    shell ??= locate();
    if (shell === undefined) throw "the desktop program's script interface is missing";
    return shell;
  };

  // A missing script interface rejects like a failed command, with a text.
  const call = <Reply>(command: string, args: Record<string, unknown> = {}): Promise<Reply> =>
    new Promise<Reply>((resolve, reject) => {
      loaded()
        .invoke(command, args)
        .then((reply) => resolve(reply as Reply), reject);
    });

  const subscribe =
    <Payload>(event: string) =>
    (callback: (payload: Payload) => void): Promise<Unsubscribe> =>
      new Promise<Unsubscribe>((resolve, reject) => {
        loaded()
          .listen(event, (delivery) => callback(delivery.payload as Payload))
          .then(resolve, reject);
      });

  return {
    isAvailable: true,
    probeNetwork: () => call("net_probe"),
    onNetworkStatus: subscribe("net://status"),
    hardwareCapabilities: () => call("hardware_capabilities"),
    listCameras: () => call("qr_scanner_devices"),
    requestCameraPermission: () => call("camera_permission"),
    qrScannerStatus: () => call("qr_scanner_status"),
    startQrScanner: (deviceIndex) => call("qr_scanner_start", { deviceIndex: deviceIndex ?? null }),
    stopQrScanner: () => call("qr_scanner_stop"),
    onQrScan: subscribe("hardware://qr-scan"),
    onScannerStatus: subscribe("hardware://scanner-status"),
    simulateQrScan: async (raw) => {
      await call("qr_scanner_simulate", { raw });
    },
    listUsbScanners: () => call("usb_scanner_devices"),
    usbScannerStatus: () => call("usb_scanner_status"),
    startUsbScanner: (deviceId, baudRate) =>
      call("usb_scanner_start", { deviceId: deviceId ?? null, baudRate: baudRate ?? null }),
    stopUsbScanner: () => call("usb_scanner_stop"),
    onUsbScannerStatus: subscribe("hardware://usb-scanner-status"),
    usbScannerAccess: () => call("usb_scanner_access"),
    requestUsbScannerAccess: () => call("usb_scanner_request_access"),
    fingerprintStatus: () => call("fingerprint_status"),
    openFingerprint: () => call("fingerprint_open"),
    refreshFingerprint: () => call("fingerprint_refresh"),
    startFingerprintWatch: () => call("fingerprint_watch_start"),
    stopFingerprintWatch: () => call("fingerprint_watch_stop"),
    onFingerprintScan: subscribe("hardware://fingerprint-scan"),
    closeFingerprint: () => call("fingerprint_close"),
    enrolFingerprint: (timeoutSeconds) =>
      call("fingerprint_enrol", { timeoutSeconds: timeoutSeconds ?? null }),
    onFingerprintProgress: subscribe("hardware://fingerprint-progress"),
    onFingerprintStatus: subscribe("hardware://fingerprint-status"),
    alertWindow: async () => {
      const window = loaded().currentWindow?.();
      if (window === undefined) throw "the desktop program's window interface is missing";
      await window.requestUserAttention("informational");
    },
    openExternal: async (url) => {
      await call("open_external", { url });
    },
    downloadUpdate: (url) => call("update_download", { url }),
    installUpdate: async (path) => {
      await call("update_install", { path });
    },
    onUpdateProgress: subscribe("updater://progress"),
    setPrintPaper: async (paper) => {
      await call("print_page_setup", { paper });
    },
  };
}
