import { useStore } from "zustand";
import { createPinLock, type PinLockState } from "./pin-lock-store";
import { browserUnlockRecord } from "./unlock-record";

// One lock for the whole page: unlocking on any screen opens every protected view.
const pinLock = createPinLock(browserUnlockRecord);

export const pinLockStore = pinLock.store;

/** Opens protected content for fifteen minutes from now. */
export const unlock = (): void => pinLock.unlock();

/**
 * Closes protected content and forgets the stored unlock. Signing in, switching account and
 * signing out call it, so one school's unlock never shows another school's figures.
 */
export const lockPin = (): void => pinLock.lock();

/** Records what the settings say about the school's PIN; a school without one has nothing locked. */
export const setPinConfig = (hasPin: boolean, code: string): void => pinLock.setPinConfig(hasPin, code);

export const restorePinLock = (): void => pinLock.restore();
export const stopPinRelockTimer = (): void => pinLock.stopTimer();

export function usePinLockState<Selected>(select: (state: PinLockState) => Selected): Selected {
  return useStore(pinLock.store, select);
}

export function usePinLock(): { isUnlocked: boolean; hasPin: boolean; unlock: () => void } {
  const isUnlocked = usePinLockState((state) => state.isUnlocked);
  const hasPin = usePinLockState((state) => state.hasPin);
  return { isUnlocked, hasPin, unlock };
}
