import {
  deleteFingerprint,
  type FingerName,
  listFingerprints,
  type SavedFingerprint,
  saveFingerprint,
} from "@kelto/contract";
import { useCallback, useEffect, useRef, useState } from "react";
import { type DesktopBridge, type FingerprintStatus, getDesktopBridge } from "@/lib/desktop/bridge";
import { useOperation } from "@/lib/request";
import { type EnrolmentFailure, enrolmentFailure } from "./enrolment-failure";

export type EnrolmentStudent = { _id: string; name: string; last: string };

/** What the error box says: a failure's text, or the reader's state when it gave no failure code. */
export type EnrolmentError = { failure: EnrolmentFailure } | { state: FingerprintStatus["state"] };

export type EnrolmentPhase =
  | { kind: "list" }
  | { kind: "capturing"; finger: FingerName; captured: number; required: number }
  | { kind: "saving"; finger: FingerName }
  | { kind: "done"; finger: FingerName; replaced: boolean }
  | { kind: "error"; message: EnrolmentError };

/** Three captures make one template. */
const requiredCaptures = 3;

/** A capture in progress holds the reader, so the dialog must stay open until it ends. */
export function isBusy(phase: EnrolmentPhase): boolean {
  return phase.kind === "capturing" || phase.kind === "saving";
}

class ReaderNotReady extends Error {
  constructor(readonly status: FingerprintStatus) {
    super(status.error ?? status.state);
  }
}

const quiet = { options: { skipDebounce: true }, alert: false } as const;

/**
 * The enrolment dialog's state: the saved fingers of a student and the capture sequence, which
 * borrows the reader from the attendance watch and always gives it back.
 */
export function useFingerprintEnrolment(open: boolean, student: EnrolmentStudent | null) {
  const [reader] = useState<DesktopBridge>(getDesktopBridge);
  const [phase, setPhase] = useState<EnrolmentPhase>({ kind: "list" });
  const [saved, setSaved] = useState<SavedFingerprint[]>([]);
  const [loading, setLoading] = useState(false);
  const [supported, setSupported] = useState<boolean | null>(null);
  const listing = useOperation(listFingerprints, quiet);
  const saving = useOperation(saveFingerprint, quiet);
  const removing = useOperation(deleteFingerprint, quiet);
  const studentId = student?._id ?? null;
  // Replies for a student the dialog no longer shows are dropped.
  const shownStudent = useRef(studentId);
  shownStudent.current = open ? studentId : null;

  const { mutateAsync: list } = listing;
  const loadList = useCallback(
    async (userId: string | null) => {
      if (userId === null) return;
      setLoading(true);
      let fingerprints: SavedFingerprint[] = [];
      try {
        const { reply, succeeded } = await list({ userId });
        if (succeeded) fingerprints = reply.payload?.fingerprints ?? [];
      } catch {
        // A failed read shows an empty list; `request` has already reported a platform error.
      }
      if (shownStudent.current !== userId) return;
      setSaved(fingerprints);
      setLoading(false);
    },
    [list],
  );

  useEffect(() => {
    if (!open) {
      // Closed, or never opened: the reader goes back to the attendance watch.
      reader.closeFingerprint().catch(() => {});
      return;
    }
    let current = true;
    setPhase({ kind: "list" });
    setSaved([]);
    setLoading(false);
    reader
      .hardwareCapabilities()
      .then((capabilities) => {
        if (current) setSupported(capabilities.fingerprint);
      })
      .catch(() => {
        if (current) setSupported(false);
      });
    void loadList(studentId);
    return () => {
      current = false;
    };
  }, [open, studentId, loadList, reader]);

  const capture = async (finger: FingerName) => {
    if (student === null || isBusy(phase)) return;
    const userId = student._id;
    setPhase({ kind: "capturing", finger, captured: 0, required: requiredCaptures });
    let unsubscribe: (() => void) | undefined;
    try {
      const status = await reader.openFingerprint();
      if (status.state !== "ready") throw new ReaderNotReady(status);
      unsubscribe = await reader.onFingerprintProgress((progress) => {
        setPhase((now) =>
          now.kind === "capturing" && now.finger === finger
            ? { kind: "capturing", finger, captured: progress.captured, required: progress.required }
            : now,
        );
      });
      const result = await reader.enrolFingerprint();
      setPhase({ kind: "saving", finger });
      const { reply, succeeded } = await saving.mutateAsync({
        userId,
        finger,
        template: result.template,
        version: result.version,
        ...(result.quality === null ? {} : { quality: result.quality }),
      });
      if (!succeeded) throw new Error(reply.message ?? "");
      setPhase({ kind: "done", finger, replaced: reply.payload?.replaced === true });
      void loadList(userId);
    } catch (reason) {
      const message: EnrolmentError =
        reason instanceof ReaderNotReady && reason.status.error === null
          ? { state: reason.status.state }
          : { failure: enrolmentFailure(reason instanceof ReaderNotReady ? reason.status.error : reason) };
      setPhase({ kind: "error", message });
    } finally {
      unsubscribe?.();
      await reader.closeFingerprint().catch(() => {});
    }
  };

  const remove = async (fingerprint: SavedFingerprint) => {
    try {
      const { succeeded } = await removing.mutateAsync({ fingerprintId: fingerprint._id });
      if (!succeeded) return;
    } catch {
      // The list stays as it was; `request` has shown the platform's reason.
      return;
    }
    await loadList(studentId);
  };

  return {
    phase,
    saved,
    loading,
    supported,
    capture,
    remove,
    back: () => setPhase({ kind: "list" }),
  };
}
