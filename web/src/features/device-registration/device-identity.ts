import { localStore, storageKeys } from "@/lib/storage";

export type DeviceInformation = { deviceId: string; os: string; browser: string };

/** A version-4-shaped UUID from ordinary random numbers, for engines without `crypto.randomUUID`. */
export function patternUuid(random: () => number = Math.random): string {
  return "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".replace(/[xy]/g, (slot) => {
    const digit = Math.floor(random() * 16);
    return (slot === "x" ? digit : (digit % 4) + 8).toString(16);
  });
}

function newDeviceId(): string {
  const generate = globalThis.crypto?.randomUUID;
  return typeof generate === "function" ? generate.call(globalThis.crypto) : patternUuid();
}

/** The device's lasting identifier (made and stored on first use) and what the browser says of itself. */
export function deviceInformation(): DeviceInformation {
  let deviceId = localStore.get(storageKeys.deviceId);
  if (deviceId === null || deviceId === "") {
    deviceId = newDeviceId();
    localStore.set(storageKeys.deviceId, deviceId);
  }
  const browser = typeof navigator === "undefined" ? "" : navigator.userAgent;
  const os = typeof navigator === "undefined" ? "" : navigator.platform;
  return { deviceId, os, browser };
}
