"use client";

import { Lock } from "lucide-react";
import { useTranslations } from "next-intl";
import { type ReactNode, useEffect, useState } from "react";
import { useSensitiveAccess } from "@/components/list/sensitive-access";
import { getClassroomSettings } from "./classroom-settings";
import { pinLockStore, setPinConfig, usePinLockState } from "./pin-lock";
import type { PinLockState } from "./pin-lock-store";
import { classroomCodeOf } from "./pin-match";

function haveSettings(state: PinLockState): boolean {
  return state.classroomCode !== "" || !state.hasPin;
}

/** Shows its region only with no PIN or while unlocked; otherwise blurred under a lock button. */
export function PinGate({ children }: { children: ReactNode }) {
  const t = useTranslations("pinProtection");
  const { hasPin, isUnlocked, requestUnlock } = useSensitiveAccess();
  const settingsRead = usePinLockState(haveSettings);
  // Decided once: a gate that mounts before any screen has read the settings reads them itself.
  const [readsSettings] = useState(() => !haveSettings(pinLockStore.getState()));
  const [loadEnded, setLoadEnded] = useState(false);

  useEffect(() => {
    if (!readsSettings) return;
    let current = true;
    getClassroomSettings()
      .then((settings) => {
        const code = classroomCodeOf(settings);
        setPinConfig(code !== "", code);
      })
      .catch((error: unknown) => console.error("Failed to fetch classroom settings:", error))
      .finally(() => {
        if (current) setLoadEnded(true);
      });
    return () => {
      current = false;
    };
  }, [readsSettings]);

  if (!settingsRead && !loadEnded) return null;
  if (!hasPin || isUnlocked) return <>{children}</>;
  return (
    <div className="relative min-h-40">
      <div className="pointer-events-none select-none blur-sm" inert aria-hidden>
        {children}
      </div>
      <div className="absolute inset-0 flex flex-col items-center justify-center gap-3 bg-background/40">
        <button
          type="button"
          onClick={() => requestUnlock?.()}
          aria-label={t("clickToUnlock")}
          className="flex size-14 items-center justify-center rounded-full bg-primary text-primary-foreground shadow-md transition-colors hover:bg-primary-dark focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-ring"
        >
          <Lock className="size-6" aria-hidden />
        </button>
        <p className="text-sm font-medium">{t("clickToUnlock")}</p>
      </div>
    </div>
  );
}
