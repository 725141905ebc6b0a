"use client";

import { type ReactNode, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { type SensitiveAccess, SensitiveAccessProvider } from "@/components/list/sensitive-access";
import { PinDialog } from "./pin-dialog";
import { restorePinLock, stopPinRelockTimer, usePinLock } from "./pin-lock";

/**
 * The PIN lock of the application pages: takes over a running unlock after a page load, hosts the
 * shared PIN dialog and tells every protected view whether it may show its figures.
 */
export function PinProtectionProvider({ children }: { children: ReactNode }) {
  const { hasPin, isUnlocked } = usePinLock();
  const [dialogOpen, setDialogOpen] = useState(false);
  const afterUnlock = useRef<(() => void) | undefined>(undefined);

  useEffect(() => {
    restorePinLock();
    return stopPinRelockTimer;
  }, []);

  const requestUnlock = useCallback((onUnlocked?: () => void) => {
    afterUnlock.current = onUnlocked;
    setDialogOpen(true);
  }, []);

  const access = useMemo<SensitiveAccess>(
    () => ({ hasPin, isUnlocked, requestUnlock }),
    [hasPin, isUnlocked, requestUnlock],
  );

  return (
    <SensitiveAccessProvider value={access}>
      {children}
      <PinDialog
        open={dialogOpen}
        onOpenChange={setDialogOpen}
        onUnlocked={() => {
          afterUnlock.current?.();
          afterUnlock.current = undefined;
        }}
      />
    </SensitiveAccessProvider>
  );
}
