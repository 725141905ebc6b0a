import type { PaymentSummary, ScanItem, ScannedStudent, ScanReply, ScanSession } from "@kelto/contract";

/** A card text from the camera, a USB scanner or the keyboard wedge, or one capture of a finger. */
export type Scan =
  { kind: "card"; raw: string; at: number } | { kind: "finger"; template: string; at: number };

/** The operator's picks, sent with the same scan again. */
export type ScanChoice = { itemId?: string; eventId?: string };

export type Tone = "success" | "info" | "error";

/** The message keys of the result titles. */
export type ResultTitle =
  | "markedPresent"
  | "alreadyPresent"
  | "alreadyScanned"
  | "noEvent"
  | "noEnrolment"
  | "notAStudent"
  | "unknownFinger"
  | "matcherUnavailable"
  | "unknownCard"
  | "scanFailed";

export type ResultPhase = {
  kind: "result";
  tone: Tone;
  title: ResultTitle;
  detail?: string;
  student?: ScannedStudent;
  item?: ScanItem;
  event?: ScanSession;
  items?: ScanItem[];
  payment?: PaymentSummary;
  at?: number;
};

export type ScanPhase =
  | { kind: "idle" }
  | { kind: "resolving"; scan: Scan }
  | { kind: "choose-item"; scan: Scan; student?: ScannedStudent; items: ScanItem[]; at: number }
  | {
      kind: "choose-event";
      scan: Scan;
      student?: ScannedStudent;
      item?: ScanItem;
      events: ScanSession[];
      at: number;
    }
  | ResultPhase;

/** The reply's payload as far as it could be read: any field may be missing. */
export type ScanPayload = Partial<ScanReply>;

export type Outcome = { tone: Tone; phase: ScanPhase; final: boolean };

const result = (
  tone: Tone,
  title: ResultTitle,
  fields: Omit<ResultPhase, "kind" | "tone" | "title"> = {},
) => ({
  tone,
  final: true,
  phase: { kind: "result", tone, title, ...fields } satisfies ResultPhase,
});

/** What the dialog shows for a reply, and whether the scan is done with. */
export function outcomeOf(scan: Scan, payload: ScanPayload): Outcome {
  const at = payload.at ?? scan.at;
  const { student, item, event, items, payment } = payload;
  switch (payload.outcome) {
    case "marked":
      return payload.alreadyPresent === true
        ? result("info", "alreadyPresent", { student, item, event, payment, at })
        : result("success", "markedPresent", { student, item, event, payment, at });
    case "choose-item":
      return {
        tone: "info",
        final: false,
        phase: { kind: "choose-item", scan, student, items: items ?? [], at },
      };
    case "choose-event":
      return {
        tone: "info",
        final: false,
        phase: { kind: "choose-event", scan, student, item, events: payload.events ?? [], at },
      };
    case "no-event":
      return result("error", "noEvent", { student, items, at });
    case "no-enrolment":
      return result("error", "noEnrolment", { student });
    case "not-a-student":
      return result("error", "notAStudent");
    case "unknown-finger":
      return result("error", "unknownFinger");
    case "matcher-unavailable":
      return result("error", "matcherUnavailable");
    default:
      return result("error", "unknownCard");
  }
}

/** The result of a scan that never got its reply. */
export function failedPhase(detail: string): ResultPhase {
  return { kind: "result", tone: "error", title: "scanFailed", detail };
}

export const alreadyScannedPhase: ResultPhase = { kind: "result", tone: "info", title: "alreadyScanned" };
