import { scanCard, scanFingerprint } from "@kelto/contract";
import { defaultErrorText, readReply, request } from "@/lib/request";
import type { Scan, ScanChoice, ScanPayload } from "./scan-phase";

/**
 * Sends one scan to the platform's attendance operation. Resolves to the payload of a "success"
 * reply; anything else rejects (an "error" reply has had its toast from `request` already).
 */
export async function sendScan(scan: Scan, choice: ScanChoice): Promise<ScanPayload> {
  const operation = scan.kind === "card" ? scanCard : scanFingerprint;
  const body = scan.kind === "card" ? { raw: scan.raw, ...choice } : { template: scan.template, ...choice };
  // Two scans of the same card are two scans: never merge them with a pending one.
  const { response } = await request(operation.path, body, { method: operation.method, skipDebounce: true });
  const reply = readReply(operation, response);
  if (reply?.status !== "success") {
    throw new Error(reply?.message || defaultErrorText);
  }
  return reply.payload ?? {};
}
