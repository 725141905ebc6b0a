"use client";

import { useTranslations } from "next-intl";
import { Button } from "@/components/ui/button";
import { cameraDot, isCameraOn } from "./device-dots";
import { NativeSelect } from "./native-select";
import { ErrorLine, HintLine, PanelSection } from "./panel-section";
import type { ScannerPanelSource } from "./scanner-source";

type CameraSectionProps = {
  source: ScannerPanelSource;
  busy: boolean;
  /** Runs a start or a stop with the camera-busy flag set. */
  run: (action: () => unknown) => void;
};

export function CameraSection({ source, busy, run }: CameraSectionProps) {
  const t = useTranslations("AttendanceScanner.panel");
  if (!source.cameraSupported) {
    return (
      <section className="px-3 py-3">
        <HintLine>{t("cameraDesktopOnly")}</HintLine>
      </section>
    );
  }
  const { status, devices } = source;
  const on = isCameraOn(status);

  return (
    <PanelSection title={t(`state.${status.state}`)} dot={cameraDot[status.state]}>
      <p className="text-sm text-muted-foreground">{status.deviceName ?? t("noCamera")}</p>
      <ErrorLine text={status.error} />
      {status.state === "denied" ? <HintLine>{t("cameraDenied")}</HintLine> : null}
      {devices.length > 1 ? (
        <NativeSelect
          aria-label={t("chooseCamera")}
          value={source.deviceIndex ?? ""}
          disabled={busy}
          onChange={(event) => {
            const index = Number(event.target.value);
            run(async () => {
              if (on) await source.stop();
              await source.start(index);
            });
          }}
        >
          {devices.map((camera) => (
            <option key={camera.index} value={camera.index}>
              {camera.name}
            </option>
          ))}
        </NativeSelect>
      ) : null}
      <Button
        size="sm"
        variant={on ? "outline" : "default"}
        disabled={busy}
        onClick={() => run(on ? source.stop : () => source.start())}
      >
        {t(on ? "turnOff" : "turnOn")}
      </Button>
    </PanelSection>
  );
}
