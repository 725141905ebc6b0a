// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import { NextIntlClientProvider } from "next-intl";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { AttendanceScannerContextValue } from "@/features/attendance-scanner";
import AttendanceScanner from "../../../messages/en/AttendanceScanner.json";
import fingerprint from "../../../messages/en/fingerprint.json";
import { HardwareIndicator } from "./hardware-indicator";

const context = vi.hoisted(() => ({ value: null as unknown }));
vi.mock("@/features/attendance-scanner", () => ({ useAttendanceScanner: () => context.value }));

function scannerContext(isSupported: boolean) {
  const status = { deviceName: null, error: null, checkedAt: 0 };
  return {
    isSupported,
    cameraSupported: false,
    status: { ...status, state: "unsupported", deviceIndex: null },
    devices: [],
    deviceIndex: null,
    usb: {
      status: { ...status, state: "unsupported", deviceId: null, exclusive: false, baudRate: null },
      devices: [],
      access: "unknown",
    },
    fingerprint: { ...status, state: "unsupported", deviceCount: 0 },
    wedge: { listening: true },
  } as unknown as AttendanceScannerContextValue;
}

afterEach(cleanup);

describe("hardware indicator", () => {
  it.each([
    ["outside the scanner provider", null, false],
    ["while the school takes no attendance", scannerContext(false), false],
    ["while the scanner is active", scannerContext(true), true],
  ])("the button, %s", (_, value, shown) => {
    context.value = value;
    render(
      <NextIntlClientProvider locale="en" messages={{ AttendanceScanner, fingerprint }}>
        <HardwareIndicator />
      </NextIntlClientProvider>,
    );
    expect(screen.queryByRole("button", { name: AttendanceScanner.panel.button }) !== null).toBe(shown);
  });
});
