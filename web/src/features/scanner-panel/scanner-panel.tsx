"use client";

import { RefreshCw, ScanLine } from "lucide-react";
import { useTranslations } from "next-intl";
import { useState } from "react";
import { Button } from "@/components/ui/button";
import { Popover, PopoverContent, PopoverTrigger } from "@/components/ui/popover";
import { CameraSection } from "./camera-section";
import { anyDeviceOn, readerDot } from "./device-dots";
import { PanelSection } from "./panel-section";
import type { ScannerPanelSource } from "./scanner-source";
import { settle } from "./settle";
import { StatusDot } from "./status-dot";
import { UsbSection } from "./usb-section";

/** The header's scanner button and its panel over the camera, the USB scanner and the reader. */
export function ScannerPanel({ source }: { source: ScannerPanelSource }) {
  const t = useTranslations("AttendanceScanner.panel");
  const readerState = useTranslations("fingerprint.state");
  const [open, setOpen] = useState(false);
  const [cameraBusy, setCameraBusy] = useState(false);
  const [usbBusy, setUsbBusy] = useState(false);

  const refresh = () => {
    void settle(source.usb.refresh);
    void settle(source.refreshDevices);
    void settle(source.refreshFingerprint);
  };

  const busyWhile = (setBusy: (busy: boolean) => void) => (action: () => unknown) => {
    setBusy(true);
    void settle(action).finally(() => setBusy(false));
  };

  return (
    <Popover
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        if (next) refresh();
      }}
    >
      <PopoverTrigger asChild>
        <Button variant="ghost" size="icon" className="relative" aria-label={t("button")}>
          <ScanLine aria-hidden />
          <StatusDot
            dot={{ tone: anyDeviceOn(source) ? "green" : "grey", pulsing: false }}
            className="absolute end-1.5 top-1.5 ring-2 ring-background"
          />
        </Button>
      </PopoverTrigger>
      <PopoverContent align="end" className="flex max-h-[80vh] w-[340px] flex-col overflow-y-auto p-0">
        <div className="flex items-center justify-between border-b px-3 py-2">
          <h2 className="text-sm font-semibold">{t("title")}</h2>
          <Button variant="ghost" size="icon" className="size-8" aria-label={t("refresh")} onClick={refresh}>
            <RefreshCw aria-hidden />
          </Button>
        </div>
        <div className="flex flex-col divide-y">
          <UsbSection
            usb={source.usb}
            wedgeListening={source.wedge.listening}
            busy={usbBusy}
            run={busyWhile(setUsbBusy)}
          />
          <PanelSection title={t("readerTitle")} dot={readerDot[source.fingerprint.state]}>
            <p className="text-sm text-muted-foreground">{readerState(source.fingerprint.state)}</p>
          </PanelSection>
          <CameraSection source={source} busy={cameraBusy} run={busyWhile(setCameraBusy)} />
        </div>
      </PopoverContent>
    </Popover>
  );
}
