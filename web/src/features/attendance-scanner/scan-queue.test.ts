import { describe, expect, it } from "vitest";
import type { Scan, ScanChoice, ScanPayload, ScanPhase, Tone } from "./scan-phase";
import { createScanQueue } from "./scan-queue";

type Sent = {
  scan: Scan;
  choice: ScanChoice;
  answer(payload: ScanPayload): Promise<void>;
  fail(reason: unknown): Promise<void>;
};

/** A queue whose sends wait until the test answers them. */
function fixture() {
  const sent: Sent[] = [];
  const phases: ScanPhase[] = [];
  const tones: Tone[] = [];
  let alerts = 0;
  const queue = createScanQueue({
    send: (scan, choice) =>
      new Promise<ScanPayload>((resolve, reject) => {
        const settled = async () => {
          await Promise.resolve();
          await Promise.resolve();
        };
        sent.push({
          scan,
          choice,
          answer: (payload) => {
            resolve(payload);
            return settled();
          },
          fail: (reason) => {
            reject(reason);
            return settled();
          },
        });
      }),
    show: (phase) => phases.push(phase),
    tone: (tone) => tones.push(tone),
    alertWindow: () => alerts++,
  });
  return { queue, sent, phases, tones, alerts: () => alerts };
}

const card = (raw: string, at: number): Scan => ({ kind: "card", raw, at });
const marked: ScanPayload = { outcome: "marked", at: 1 };
const sentRaws = (sent: Sent[]) => sent.map(({ scan }) => (scan.kind === "card" ? scan.raw : scan.template));

describe("scan queue", () => {
  it("sends one scan at a time, in arrival order, and ends on the last result", async () => {
    const { queue, sent, phases } = fixture();
    queue.accept(card("A", 0));
    queue.accept(card("B", 10));
    queue.accept(card("C", 20));
    expect(sentRaws(sent)).toEqual(["A"]);
    expect(queue.busy).toBe(true);
    expect(queue.waiting).toBe(2);

    await sent[0]?.answer(marked);
    expect(sentRaws(sent)).toEqual(["A", "B"]);
    await sent[1]?.answer({ outcome: "not-a-student", at: 2 });
    await sent[2]?.answer({ outcome: "no-enrolment", at: 3 });
    expect(sentRaws(sent)).toEqual(["A", "B", "C"]);
    expect(queue.busy).toBe(false);
    expect(phases.map((phase) => (phase.kind === "result" ? phase.title : phase.kind))).toEqual([
      "resolving",
      "markedPresent",
      "resolving",
      "notAStudent",
      "resolving",
      "noEnrolment",
    ]);
  });

  it("holds a repeated card back for 10 s from its acceptance, saying so only while idle", async () => {
    const { queue, sent, phases, tones } = fixture();
    queue.accept(card("A", 1_000));
    queue.accept(card("A", 2_000)); // busy: silent
    expect(tones).toEqual([]);
    await sent[0]?.answer(marked);
    queue.accept(card("A", 10_999)); // idle: said
    expect(tones).toEqual(["success", "info"]);
    expect(phases.at(-1)).toMatchObject({ kind: "result", title: "alreadyScanned", tone: "info" });
    queue.accept(card("A", 11_000)); // counted from the accepted card, not from the repeats
    expect(sentRaws(sent)).toEqual(["A", "A"]);
  });

  it("lets a different card through and makes it the one repeats are judged against", () => {
    const { queue, sent } = fixture();
    queue.accept(card("A", 0));
    queue.accept(card("B", 100));
    queue.accept(card("A", 200));
    expect(queue.waiting).toBe(2);
    expect(sentRaws(sent)).toEqual(["A"]);
  });

  it("forgets a card whose send failed, so scanning it again sends it", async () => {
    const { queue, sent, phases, tones } = fixture();
    queue.accept(card("A", 0));
    await sent[0]?.fail("Network or authentication error");
    expect(tones).toEqual(["error"]);
    expect(phases.at(-1)).toEqual({
      kind: "result",
      tone: "error",
      title: "scanFailed",
      detail: "Network or authentication error",
    });
    queue.accept(card("A", 500));
    expect(sentRaws(sent)).toEqual(["A", "A"]);
  });

  it("keeps the later card when an earlier one fails", async () => {
    const { queue, sent } = fixture();
    queue.accept(card("A", 0));
    queue.accept(card("B", 10));
    await sent[0]?.fail(new Error("offline"));
    queue.accept(card("B", 20));
    expect(sentRaws(sent)).toEqual(["A", "B"]);
  });

  it("sends the same card again with the picked class, then with the picked session", async () => {
    const { queue, sent, phases, alerts } = fixture();
    queue.accept(card("A", 0));
    queue.accept(card("B", 5));
    await sent[0]?.answer({ outcome: "choose-item", items: [], at: 1 });
    expect(alerts()).toBe(1);
    expect(queue.busy).toBe(true);
    expect(sentRaws(sent)).toEqual(["A"]);

    queue.choose("class-2");
    expect(sent[1]?.choice).toEqual({ itemId: "class-2" });
    const item = { _id: "class-2", title: "Maths", type: "classroom" as const, payment: undefined as never };
    await sent[1]?.answer({ outcome: "choose-event", item, events: [], at: 2 });
    queue.choose("event-9");
    expect(sent[2]).toMatchObject({ scan: { raw: "A" }, choice: { itemId: "class-2", eventId: "event-9" } });
    await sent[2]?.answer(marked);
    expect(sentRaws(sent)).toEqual(["A", "A", "A", "B"]);
    expect(phases.at(-1)).toEqual({ kind: "resolving", scan: card("B", 5) });
  });

  it("goes on with the queue when a choice is closed instead, and cannot close while resolving", async () => {
    const { queue, sent, phases } = fixture();
    queue.accept(card("A", 0));
    queue.dismiss();
    expect(phases.at(-1)?.kind).toBe("resolving");
    queue.accept(card("B", 5));
    await sent[0]?.answer({ outcome: "choose-item", items: [], at: 1 });
    queue.dismiss();
    expect(sentRaws(sent)).toEqual(["A", "B"]);
  });

  it("keeps scans waiting while the fingerprint enrolment has the reader", async () => {
    const { queue, sent, phases } = fixture();
    queue.accept(card("A", 0));
    await sent[0]?.answer({ outcome: "choose-item", items: [], at: 1 });
    queue.hold();
    expect(phases.at(-1)).toEqual({ kind: "idle" });
    queue.accept(card("B", 5));
    expect(sentRaws(sent)).toEqual(["A"]);
    queue.resume();
    expect(sentRaws(sent)).toEqual(["A", "B"]);
  });

  it("ignores a reply that comes back after the provider went away", async () => {
    const { queue, sent, phases, tones } = fixture();
    queue.accept(card("A", 0));
    queue.accept(card("B", 5));
    queue.dispose();
    await sent[0]?.answer(marked);
    expect(tones).toEqual([]);
    expect(phases.map((phase) => phase.kind)).toEqual(["resolving"]);
    expect(queue.phase).toEqual({ kind: "idle" });
    expect(sentRaws(sent)).toEqual(["A"]);
    // The next scan starts afresh, also for the card that was pending.
    queue.accept(card("A", 10));
    expect(sentRaws(sent)).toEqual(["A", "A"]);
  });

  it("never holds back a finger scan", () => {
    const { queue, sent } = fixture();
    queue.accept({ kind: "finger", template: "T", at: 0 });
    queue.accept({ kind: "finger", template: "T", at: 1 });
    expect(queue.waiting).toBe(1);
    expect(sentRaws(sent)).toEqual(["T"]);
  });
});
