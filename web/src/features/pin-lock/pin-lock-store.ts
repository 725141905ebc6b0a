import { createStore, type StoreApi } from "zustand/vanilla";
import { restoredUnlockEnd, unlockDurationMs } from "./lock-timing";

export interface PinLockState {
  /** Protected content may be shown. */
  isUnlocked: boolean;
  /** When the unlock ends, in epoch milliseconds; 0 while locked or when the school has no PIN. */
  unlockUntil: number;
  /** False only once a screen has read the settings and found no PIN. */
  hasPin: boolean;
  /** The PIN as last read from the settings; empty until a screen has read them. */
  classroomCode: string;
}

/** Where the unlock's end outlives the page: local storage and a cookie, written and cleared together. */
export interface UnlockRecord {
  /** Every stored copy of the end, as text (null where a copy is missing). */
  read(): (string | null)[];
  write(end: number): void;
  clear(): void;
}

export interface PinLock {
  store: StoreApi<PinLockState>;
  unlock(): void;
  lock(): void;
  /** Takes over an unlock from an earlier page load, or locks when it has ended. */
  restore(): void;
  setPinConfig(hasPin: boolean, code: string): void;
  /** Stops the relock timer without changing the state (the provider unmounting). */
  stopTimer(): void;
}

export const lockedState: PinLockState = {
  isUnlocked: false,
  unlockUntil: 0,
  hasPin: true,
  classroomCode: "",
};

/** The page-wide PIN lock over its record; `now` is the clock, so tests can move time. */
export function createPinLock(record: UnlockRecord, now: () => number = Date.now): PinLock {
  const store = createStore<PinLockState>(() => ({ ...lockedState }));
  let relockTimer: ReturnType<typeof setTimeout> | undefined;

  function stopTimer(): void {
    if (relockTimer !== undefined) clearTimeout(relockTimer);
    relockTimer = undefined;
  }

  function lock(): void {
    stopTimer();
    store.setState({ isUnlocked: false, unlockUntil: 0 });
    record.clear();
  }

  function openUntil(end: number): void {
    stopTimer();
    store.setState({ isUnlocked: true, unlockUntil: end });
    relockTimer = setTimeout(lock, Math.max(0, end - now()));
  }

  return {
    store,
    lock,
    stopTimer,
    unlock() {
      const end = now() + unlockDurationMs;
      record.write(end);
      openUntil(end);
    },
    restore() {
      const end = restoredUnlockEnd(record.read(), now());
      if (end === null) lock();
      else openUntil(end);
    },
    setPinConfig(hasPin, code) {
      if (hasPin) {
        store.setState({ hasPin, classroomCode: code });
        return;
      }
      // A school without a PIN has nothing to protect; the open state lasts until the next page load.
      stopTimer();
      store.setState({ hasPin, classroomCode: code, isUnlocked: true, unlockUntil: 0 });
    },
  };
}
