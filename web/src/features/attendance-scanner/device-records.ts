import { fallbackCameraStatus, fallbackFingerprintStatus, fallbackUsbStatus } from "@/lib/desktop/bridge";

// What the provider holds until the program has told it anything: the records a browser answers.
export const initialCameraStatus = fallbackCameraStatus;
export const initialUsbStatus = fallbackUsbStatus;
export const initialFingerprintStatus = fallbackFingerprintStatus;

/** A whole number stored as decimal text, or null when absent or anything else. */
export function storedNumber(text: string | null): number | null {
  if (text === null || !/^\d+$/.test(text.trim())) return null;
  return Number(text.trim());
}
