"use client";

import { useAttendanceScanner } from "@/features/attendance-scanner";
import { ScannerPanel } from "./scanner-panel";

/** The scanner button of the header, shown only where the school takes attendance by scanning. */
export function HardwareIndicator() {
  const scanner = useAttendanceScanner();
  if (scanner === null || !scanner.isSupported) return null;
  return <ScannerPanel source={scanner} />;
}
