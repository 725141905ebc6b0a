"use client";

import type { VersionCheck } from "@kelto/contract";
import { useEffect, useRef, useState } from "react";
import type { Locale } from "@/i18n/routing";
import { AppConfig } from "@/lib/app-config";
import { parseVersion } from "@/lib/format";
import { isDesktop } from "@/lib/request";
import { localStore, storageKeys } from "@/lib/storage";
import { deviceInformation } from "./device-identity";
import { deviceRegistrationBody, storedTokenText } from "./registration-body";
import { useRegisterDeviceToken } from "./use-register-device-token";
import {
  browserPushEnvironment,
  mustWaitForGesture,
  type PushToken,
  webPushToken,
  webPushTokenAfterGesture,
} from "./web-push";

export type DeviceRegistrationProps = {
  locale: Locale;
  /** Receives the platform's version check, or null when it sent none. */
  onVersionCheck: (check: VersionCheck | null) => void;
};

/** Registers this device with the platform once per mount; renders nothing. */
export function DeviceRegistration({ locale, onVersionCheck }: DeviceRegistrationProps) {
  const { mutate } = useRegisterDeviceToken({ options: { locale }, actions: { onVersionCheck } });
  const started = useRef(false);
  const [waitingForGesture, setWaitingForGesture] = useState(false);
  const send = useRef((_token: PushToken) => {});
  send.current = (token: PushToken) => {
    localStore.set(storageKeys.deviceToken, storedTokenText(token));
    mutate(
      deviceRegistrationBody(token, {
        desktop: isDesktop(),
        locale,
        device: deviceInformation(),
        appVersion: parseVersion(AppConfig.version),
      }),
    );
  };

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    if (isDesktop()) {
      send.current({ marker: "desktop-no-push" });
      return;
    }
    const environment = browserPushEnvironment();
    if (mustWaitForGesture(environment)) {
      environment.log.warn("Safari detected: waiting for user interaction to request permission...");
      setWaitingForGesture(true);
      return;
    }
    void webPushToken(environment).then((token) => send.current(token));
  }, []);

  useEffect(() => {
    if (!waitingForGesture) return;
    const stopWaiting = () => {
      document.removeEventListener("click", onGesture);
      document.removeEventListener("touchstart", onGesture);
    };
    function onGesture() {
      stopWaiting();
      setWaitingForGesture(false);
      void webPushTokenAfterGesture(browserPushEnvironment()).then((token) => send.current(token));
    }
    document.addEventListener("click", onGesture);
    document.addEventListener("touchstart", onGesture);
    return stopWaiting;
  }, [waitingForGesture]);

  return null;
}
