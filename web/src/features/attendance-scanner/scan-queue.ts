import {
  alreadyScannedPhase,
  failedPhase,
  outcomeOf,
  type Scan,
  type ScanChoice,
  type ScanPayload,
  type ScanPhase,
  type Tone,
} from "./scan-phase";

/** A card equal to the last accepted one within this time of its acceptance is not sent again. */
export const repeatWindowMs = 10_000;

export type ScanQueueWiring = {
  /** Sends a scan to the platform; resolves to the reply's payload, rejects when it was not answered. */
  send(scan: Scan, choice: ScanChoice): Promise<ScanPayload>;
  show(phase: ScanPhase): void;
  /** Sounds the outcome; called once the outcome is shown. */
  tone(tone: Tone): void;
  /** Asks for the operator's attention when a choice is waiting. */
  alertWindow(): void;
};

type AcceptedCard = { raw: string; at: number };

/** True when `scan` repeats the card accepted last: same text, less than 10 s after it. */
export function isRepeat(last: AcceptedCard | null, scan: Scan): boolean {
  return scan.kind === "card" && last !== null && scan.raw === last.raw && scan.at - last.at < repeatWindowMs;
}

function failureMessage(reason: unknown): string {
  if (reason instanceof Error) return reason.message;
  return typeof reason === "string" ? reason : String(reason);
}

/**
 * Scans wait here in arrival order and go to the platform one at a time: the busy flag is set from
 * the moment a scan is sent until its final outcome is handled, and while the operator has a choice
 * to make. Time comes with each scan, so nothing here reads a clock.
 */
export function createScanQueue(wiring: ScanQueueWiring) {
  const waiting: Scan[] = [];
  let busy = false;
  let held = false;
  let lastAccepted: AcceptedCard | null = null;
  let phase: ScanPhase = { kind: "idle" };
  // Replies that come back after `dispose`, or for a send that was superseded, change nothing.
  let generation = 0;

  const show = (next: ScanPhase) => {
    phase = next;
    wiring.show(next);
  };

  const serve = () => {
    if (busy || held) return;
    const next = waiting.shift();
    if (next !== undefined) send(next, {});
  };

  const send = (scan: Scan, choice: ScanChoice) => {
    busy = true;
    const sent = ++generation;
    show({ kind: "resolving", scan });
    wiring.send(scan, choice).then(
      (payload) => {
        if (sent !== generation) return;
        const outcome = outcomeOf(scan, payload);
        show(outcome.phase);
        wiring.tone(outcome.tone);
        if (outcome.final) {
          busy = false;
          serve();
        } else {
          wiring.alertWindow();
        }
      },
      (reason: unknown) => {
        if (sent !== generation) return;
        // The card was never counted, so scanning it again, as the message asks, must send it.
        if (scan.kind === "card" && lastAccepted?.raw === scan.raw && lastAccepted.at === scan.at) {
          lastAccepted = null;
        }
        show(failedPhase(failureMessage(reason)));
        wiring.tone("error");
        busy = false;
        serve();
      },
    );
  };

  const settle = () => {
    generation++;
    busy = false;
    show({ kind: "idle" });
  };

  return {
    get phase(): ScanPhase {
      return phase;
    },
    get busy(): boolean {
      return busy;
    },
    /** How many scans wait behind the one being handled. */
    get waiting(): number {
      return waiting.length;
    },

    accept(scan: Scan): void {
      if (isRepeat(lastAccepted, scan)) {
        if (!busy) {
          show(alreadyScannedPhase);
          wiring.tone("info");
        }
        return;
      }
      if (scan.kind === "card") lastAccepted = { raw: scan.raw, at: scan.at };
      waiting.push(scan);
      serve();
    },

    /** The operator picked a class ("choose-item") or a session ("choose-event"). */
    choose(id: string): void {
      if (phase.kind === "choose-item") send(phase.scan, { itemId: id });
      else if (phase.kind === "choose-event" && phase.item !== undefined) {
        send(phase.scan, { itemId: phase.item._id, eventId: id });
      }
    },

    /** Closes the dialog; a scan being resolved cannot be closed. */
    dismiss(): void {
      if (phase.kind === "idle" || phase.kind === "resolving") return;
      settle();
      serve();
    },

    /**
     * Closes the dialog for the fingerprint enrolment: the reader is taken over, so scans wait
     * until `resume`.
     */
    hold(): void {
      if (phase.kind === "resolving") return;
      held = true;
      settle();
    },

    resume(): void {
      held = false;
      serve();
    },

    /** The provider went inactive or away: forget everything, and ignore replies still on their way. */
    dispose(): void {
      waiting.length = 0;
      lastAccepted = null;
      held = false;
      generation++;
      busy = false;
      phase = { kind: "idle" };
    },
  };
}
