// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { playToneAfterPaint } from "./tones";

describe("playToneAfterPaint", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  it("starts the audio only after the frame that shows the outcome", () => {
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
