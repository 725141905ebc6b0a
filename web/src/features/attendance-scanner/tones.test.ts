// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";

describe("playToneAfterPaint", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  it("starts the audio only after the frame that shows the outcome", async () => {
    vi.resetModules();
    const { playToneAfterPaint } = await import("./tones");
    vi.useFakeTimers();
    const frames: FrameRequestCallback[] = [];
    vi.stubGlobal("requestAnimationFrame", (callback: FrameRequestCallback) => frames.push(callback));
    const started: string[] = [];
    class FakeContext {
      currentTime = 0;
      destination = {};
      constructor() {
        started.push("context");
      }
      createOscillator() {
        return { frequency: ramp(), connect: () => {}, start: () => {}, stop: () => {}, type: "" };
      }
      createGain() {
        return { gain: ramp(), connect: () => {} };
      }
      close() {
        return Promise.resolve();
      }
    }
    const ramp = () => ({
      setValueAtTime: () => {},
      linearRampToValueAtTime: () => {},
      exponentialRampToValueAtTime: () => {},
    });
    vi.stubGlobal("AudioContext", FakeContext);

    playToneAfterPaint("success");
    expect(started).toEqual([]);
    for (const frame of frames) frame(0);
    // The frame's callbacks run before it is painted: still nothing.
    expect(started).toEqual([]);
    vi.runAllTimers();
    expect(started).toEqual(["context"]);
  });
});

describe("playTone", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  /** A context whose output never runs, as in a window without a sound card: no tone ever ends. */
  function silentContexts() {
    const made: { state: AudioContextState; resumed: number }[] = [];
    const ramp = () => ({
      setValueAtTime: () => {},
      linearRampToValueAtTime: () => {},
      exponentialRampToValueAtTime: () => {},
    });
    class SilentContext {
      state: AudioContextState = "running";
      resumed = 0;
      currentTime = 0;
      destination = {};
      constructor() {
        made.push(this);
      }
      createOscillator() {
        const node = {
          frequency: ramp(),
          connect: () => {},
          disconnect: () => {},
          start: () => {},
          stop: () => {},
        };
        return { ...node, type: "" };
      }
      createGain() {
        return { gain: ramp(), connect: () => {}, disconnect: () => {} };
      }
      resume() {
        this.resumed += 1;
        return Promise.resolve();
      }
      close() {
        this.state = "closed";
        return Promise.resolve();
      }
    }
    vi.stubGlobal("AudioContext", SilentContext);
    return made;
  }

  it("plays every tone of a day's scans on one context, made anew only once it is closed", async () => {
    vi.resetModules();
    const { playTone } = await import("./tones");
    const made = silentContexts();
    for (let scan = 0; scan < 200; scan += 1) playTone(scan % 3 === 0 ? "error" : "success");
    expect(made).toHaveLength(1);

    const [first] = made;
    if (first === undefined) throw new Error("no context");
    first.state = "suspended";
    playTone("info");
    expect(first.resumed).toBe(1);
    expect(made).toHaveLength(1);

    first.state = "closed";
    playTone("info");
    expect(made).toHaveLength(2);
  });
});
