export { AttendanceScannerProvider } from "./attendance-scanner-provider";
export type { Scan, ScanPhase } from "./scan-phase";
export { type AttendanceScannerContextValue, useAttendanceScanner } from "./scanner-context";
export type { UsbAccess } from "./use-usb-scanner-control";
