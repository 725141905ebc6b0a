import { failureText } from "@/lib/desktop/failure-text";

/** The texts under "errors" of the "fingerprint" catalogue, by the reader's failure code. */
const failureKeyOfCode = {
  timeout: "timeout",
  "captures-differ": "capturesDiffer",
  "not-open": "notOpen",
  "driver-missing": "driverMissing",
  "start-failed": "startFailed",
  "open-failed": "openFailed",
  "encode-failed": "encodeFailed",
  unsupported: "unsupported",
} as const;

export type EnrolmentFailure = (typeof failureKeyOfCode)[keyof typeof failureKeyOfCode] | "unknown";

/**
 * Which text a failed capture shows. The program rejects with a bare code; a platform or network
 * failure carries a sentence of its own, which reads as "unknown" here.
 */
export function enrolmentFailure(reason: unknown): EnrolmentFailure {
  const code = failureText(reason);
  return Object.hasOwn(failureKeyOfCode, code)
    ? failureKeyOfCode[code as keyof typeof failureKeyOfCode]
    : "unknown";
}
