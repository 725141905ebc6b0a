"use client";

import { useTranslations } from "next-intl";
import { useState } from "react";
import { Button } from "@/components/ui/button";
import { isUsbActive, isUsbOn, usbDot } from "./device-dots";
import { NativeSelect } from "./native-select";
import { ErrorLine, HintLine, PanelSection } from "./panel-section";
import type { ScannerPanelSource } from "./scanner-source";
import { settle } from "./settle";

type UsbSectionProps = {
  usb: ScannerPanelSource["usb"];
  wedgeListening: boolean;
  busy: boolean;
  /** Runs a start or a stop with the USB-busy flag set. */
  run: (action: () => unknown) => void;
};

export function UsbSection({ usb, wedgeListening, busy, run }: UsbSectionProps) {
  const t = useTranslations("AttendanceScanner.panel");
  const { status, devices, access } = usb;
  const [picked, setPicked] = useState<string | null>(null);
  const granted = access === "granted";
  const serialPresent = devices.some((device) => device.transport === "serial");
  const likely = devices.find((device) => device.likelyScanner);
  const active = isUsbActive(status);
  const mayUse = granted || serialPresent;

  const stateText = t(`usbState.${status.state}`);
  // A scanner that is not listening says so beside its name: unplugged, refused, failing.
  const name =
    status.deviceName === null
      ? stateText
      : status.state === "listening"
        ? status.deviceName
        : `${status.deviceName} · ${stateText}`;
  const line = status.baudRate ? `${name} · ${status.baudRate} ${t("baud")}` : name;

  return (
    <PanelSection title={t("usbTitle")} dot={usbDot[status.state]}>
      <p className="text-sm text-muted-foreground">{line}</p>
      <ErrorLine text={status.error} />
      {!granted && !serialPresent ? (
        <div className="flex items-center justify-between gap-2 rounded-md border border-warning/40 bg-warning-soft px-2.5 py-2">
          <p className="text-xs text-warning">{t("permissionNeeded")}</p>
          <Button size="sm" variant="outline" onClick={() => void settle(usb.requestAccess)}>
            {t("allow")}
          </Button>
        </div>
      ) : null}
      {status.state === "denied" && granted ? <HintLine>{t("inputMonitoring")}</HintLine> : null}
      {isUsbOn(status) && !status.exclusive ? <HintLine tone="warning">{t("notExclusive")}</HintLine> : null}
      {!active && mayUse ? (
        devices.length === 0 ? (
          <HintLine>{t("noScanner")}</HintLine>
        ) : (
          <NativeSelect
            aria-label={t("chooseDevice")}
            value={picked ?? likely?.id ?? ""}
            disabled={busy}
            onChange={(event) => {
              const deviceId = event.target.value;
              setPicked(deviceId);
              run(() => usb.start(deviceId));
            }}
          >
            <option value="" disabled>
              {t("chooseDevice")}
            </option>
            {devices.map((device) => (
              <option key={device.id} value={device.id}>
                {`${t(device.transport === "serial" ? "serialKind" : "hidKind")} · ${device.name}`}
              </option>
            ))}
          </NativeSelect>
        )
      ) : null}
      {mayUse && (active || likely !== undefined) ? (
        <Button
          size="sm"
          variant={active ? "outline" : "default"}
          disabled={busy}
          onClick={() =>
            run(() =>
              status.state === "idle" || status.state === "unsupported"
                ? likely && usb.start(likely.id)
                : usb.stop(),
            )
          }
        >
          {t(active ? "disconnect" : "connect")}
        </Button>
      ) : null}
      {wedgeListening ? <HintLine>{t("wedgeHint")}</HintLine> : null}
    </PanelSection>
  );
}
