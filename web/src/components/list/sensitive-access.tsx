"use client";

import { createContext, useContext } from "react";

/**
 * How list pieces learn whether sensitive figures may be shown, and how they ask for the PIN. The PIN
 * lock provides it for the whole page; without it, figures stay masked and there is nothing to open.
 */
export interface SensitiveAccess {
  hasPin: boolean;
  isUnlocked: boolean;
  /** Opens the shared PIN dialog; `onUnlocked` runs once the PIN has been accepted. */
  requestUnlock?: (onUnlocked?: () => void) => void;
}

const SensitiveAccessContext = createContext<SensitiveAccess>({ hasPin: true, isUnlocked: false });

export const SensitiveAccessProvider = SensitiveAccessContext.Provider;

export function useSensitiveAccess(): SensitiveAccess {
  return useContext(SensitiveAccessContext);
}
