import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { restoredUnlockEnd, unlockDurationMs } from "./lock-timing";
import { createPinLock, type UnlockRecord } from "./pin-lock-store";
import { pinMatches, settingsOfReply } from "./pin-match";

const minute = 60_000;
const start = Date.UTC(2026, 0, 10, 9, 0);

/** Local storage and cookie of one browser, as two plain slots. */
function memoryRecord(stored: string | null = null, cookie: string | null = null) {
  const slots = { stored, cookie };
  const record: UnlockRecord = {
    read: () => [slots.stored, slots.cookie],
    write: (end) => {
      slots.stored = String(end);
      slots.cookie = String(end);
    },
    clear: () => {
      slots.stored = null;
      slots.cookie = null;
    },
  };
  return { slots, record };
}

describe("restoring the PIN lock after a page load", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(start);
  });
  afterEach(() => vi.useRealTimers());

  it("stays open 14 minutes after an unlock and locks by itself one minute later", () => {
    const { slots, record } = memoryRecord(String(start + unlockDurationMs));
    vi.setSystemTime(start + 14 * minute);
    const lock = createPinLock(record);
    lock.restore();
    expect(lock.store.getState()).toMatchObject({ isUnlocked: true, unlockUntil: start + unlockDurationMs });

    vi.advanceTimersByTime(minute - 1);
    expect(lock.store.getState().isUnlocked).toBe(true);
    vi.advanceTimersByTime(1);
    expect(lock.store.getState()).toMatchObject({ isUnlocked: false, unlockUntil: 0 });
    expect(slots).toEqual({ stored: null, cookie: null });
  });

  it("starts locked 16 minutes after an unlock and removes the stored end", () => {
    const { slots, record } = memoryRecord(
      String(start + unlockDurationMs),
      String(start + unlockDurationMs),
    );
    vi.setSystemTime(start + 16 * minute);
    const lock = createPinLock(record);
    lock.restore();
    expect(lock.store.getState().isUnlocked).toBe(false);
    expect(slots).toEqual({ stored: null, cookie: null });
  });

  it("unlocks for fifteen minutes and writes the end to both stores", () => {
    const { slots, record } = memoryRecord();
    const lock = createPinLock(record);
    lock.unlock();
    expect(slots).toEqual({
      stored: String(start + unlockDurationMs),
      cookie: String(start + unlockDurationMs),
    });
    vi.advanceTimersByTime(unlockDurationMs);
    expect(lock.store.getState().isUnlocked).toBe(false);
  });

  it("opens without an end for a school with no PIN, and a lock closes it again", () => {
    const lock = createPinLock(memoryRecord().record);
    lock.setPinConfig(false, "");
    expect(lock.store.getState()).toMatchObject({ isUnlocked: true, unlockUntil: 0, hasPin: false });
    lock.lock();
    expect(lock.store.getState().isUnlocked).toBe(false);
  });

  it.each([
    [
      "the cookie is newer than storage",
      [String(start + minute), String(start + 5 * minute)],
      start + 5 * minute,
    ],
    [
      "storage is newer than the cookie",
      [String(start + 5 * minute), String(start + minute)],
      start + 5 * minute,
    ],
    ["storage is damaged", ["soon", String(start + minute)], start + minute],
    ["both are damaged or empty", ["NaN", ""], null],
    ["nothing is stored", [null, null], null],
    ["the newest end is now", [String(start), null], null],
  ])("takes the largest finite end when %s", (_case, values, expected) => {
    expect(restoredUnlockEnd(values, start)).toBe(expected);
  });
});

describe("matching an entered PIN against the settings", () => {
  const reply = (settings: unknown) => ({ status: "success", payload: { settings } });

  it.each([
    ["the same code", reply({ classroomCode: "4821" }), "4821", true],
    ["surrounding blanks on both sides", reply({ classroomCode: " 4821 " }), "4821 ", true],
    ["a code stored as a number", reply({ classroomCode: 4821 }), "4821", true],
    ["a top-level settings record", { status: "success", settings: { classroomCode: "4821" } }, "4821", true],
    ["another code", reply({ classroomCode: "4821" }), "4822", false],
    ["an empty code against an empty entry", reply({ classroomCode: "  " }), "", false],
    ["no code in the settings", reply({}), "", false],
    [
      "a reply that is not a success",
      { status: "error", payload: { settings: { classroomCode: "4821" } } },
      "4821",
      false,
    ],
  ])("%s", (_case, answer, entered, matches) => {
    expect(pinMatches(settingsOfReply(answer), entered)).toBe(matches);
  });
});
