"use client";

import type { ScanItem, ScannedStudent } from "@kelto/contract";
import { useRouter } from "next/navigation";
import { useTranslations } from "next-intl";
import { type ReactNode, useCallback, useEffect, useState } from "react";
import { type EnrolmentStudent, FingerprintEnrolmentDialog } from "@/features/fingerprint-enrolment";
import { getDesktopBridge } from "@/lib/desktop/bridge";
import { localePath } from "@/lib/request";
import { useSchoolConfig } from "@/lib/school-config";
import { follow } from "./follow";
import { ScanDialog } from "./scan-dialog";
import type { ScanPhase } from "./scan-phase";
import { createScanQueue } from "./scan-queue";
import { AttendanceScannerContext, type AttendanceScannerContextValue } from "./scanner-context";
import { sendScan } from "./send-scan";
import { playToneAfterPaint } from "./tones";
import { useCameraControl } from "./use-camera-control";
import { useFingerprintControl } from "./use-fingerprint-control";
import { useUsbScannerControl } from "./use-usb-scanner-control";
import { createWedgeReader } from "./wedge-reader";

/** Where "Collect payment" leads: the payment wizard for the student, and the class when known. */
export function collectPaymentPath(student: ScannedStudent, item?: ScanItem): string {
  const query = new URLSearchParams({ student: student._id });
  if (item !== undefined) query.set("classroom", item._id);
  return `${localePath("/u/payments/create-student-payment/")}?${query.toString()}`;
}

/**
 * Takes attendance on every signed-in page of a school that has it: gathers card and finger scans,
 * sends them one at a time and shows each outcome. Also keeps the devices' statuses for the panel.
 */
export function AttendanceScannerProvider({ children }: { children: ReactNode }) {
  const t = useTranslations("AttendanceScanner");
  const router = useRouter();
  const { config, isResolved } = useSchoolConfig();
  const active = isResolved && config.hasAttendance;
  const [bridge] = useState(getDesktopBridge);

  const [phase, setPhase] = useState<ScanPhase>({ kind: "idle" });
  const [queue] = useState(() =>
    createScanQueue({
      send: sendScan,
      show: setPhase,
      tone: playToneAfterPaint,
      alertWindow: () => {
        bridge.alertWindow().catch(() => {});
      },
    }),
  );
  const [enrolling, setEnrolling] = useState<EnrolmentStudent | null>(null);
  const [enrolmentOpen, setEnrolmentOpen] = useState(false);

  const camera = useCameraControl(bridge, active, t("cameraRefused"));
  const usb = useUsbScannerControl(bridge, active);
  const fingerprint = useFingerprintControl(bridge, active);
  const wedgeListening = active && usb.status.state !== "listening";

  useEffect(() => {
    if (!active) return;
    return () => {
      queue.dispose();
      setPhase({ kind: "idle" });
    };
  }, [active, queue]);

  useEffect(() => {
    if (!camera.supported) return;
    return follow(bridge.onQrScan, (event) => queue.accept({ kind: "card", raw: event.raw, at: event.at }));
  }, [bridge, camera.supported, queue]);

  useEffect(() => {
    if (!active || !bridge.isAvailable) return;
    return follow(bridge.onFingerprintScan, (event) =>
      queue.accept({ kind: "finger", template: event.template, at: event.at }),
    );
  }, [active, bridge, queue]);

  useEffect(() => {
    if (!wedgeListening) return;
    const reader = createWedgeReader();
    const onKeyDown = (event: KeyboardEvent) => {
      const text = reader.feed({
        key: event.key,
        time: event.timeStamp || performance.now(),
        ctrlKey: event.ctrlKey,
        metaKey: event.metaKey,
        altKey: event.altKey,
      });
      if (text === null) return;
      // Only the Enter that completes a scan is kept from the page; every other key reaches it.
      event.preventDefault();
      event.stopPropagation();
      queue.accept({ kind: "card", raw: text, at: Date.now() });
    };
    window.addEventListener("keydown", onKeyDown, true);
    return () => window.removeEventListener("keydown", onKeyDown, true);
  }, [wedgeListening, queue]);

  const addFingerprint = useCallback(
    (student: ScannedStudent) => {
      queue.hold();
      setEnrolling({ _id: student._id, name: student.name, last: student.last });
      setEnrolmentOpen(true);
    },
    [queue],
  );

  const closeEnrolment = useCallback(
    (open: boolean) => {
      if (open) return;
      setEnrolmentOpen(false);
      queue.resume();
    },
    [queue],
  );

  const collectPayment = useCallback(
    (student: ScannedStudent, item?: ScanItem) => {
      queue.dismiss();
      router.push(collectPaymentPath(student, item));
    },
    [queue, router],
  );

  const value: AttendanceScannerContextValue = {
    isSupported: active,
    cameraSupported: camera.supported,
    status: camera.status,
    devices: camera.devices,
    deviceIndex: camera.deviceIndex,
    start: camera.start,
    stop: camera.stop,
    refreshDevices: camera.refreshDevices,
    usb: {
      status: usb.status,
      devices: usb.devices,
      access: usb.access,
      start: usb.start,
      stop: usb.stop,
      refresh: usb.refresh,
      requestAccess: usb.requestAccess,
    },
    fingerprint: fingerprint.status,
    refreshFingerprint: fingerprint.refresh,
    wedge: { listening: wedgeListening },
    phase,
  };

  return (
    <AttendanceScannerContext.Provider value={value}>
      {children}
      {active && (
        <>
          <ScanDialog
            phase={phase}
            onClose={() => queue.dismiss()}
            onChoose={(id) => queue.choose(id)}
            onAddFingerprint={addFingerprint}
            onCollectPayment={collectPayment}
          />
          {/* Mounted from the first "Add fingerprint" on, so a page load does not touch the reader. */}
          {enrolling !== null && (
            <FingerprintEnrolmentDialog
              open={enrolmentOpen}
              onOpenChange={closeEnrolment}
              student={enrolling}
            />
          )}
        </>
      )}
    </AttendanceScannerContext.Provider>
  );
}
