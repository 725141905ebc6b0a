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
      state = "running";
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
    vi.useRealTimers();
  });

  const ramp = () => ({
    setValueAtTime: () => {},
    linearRampToValueAtTime: () => {},
    exponentialRampToValueAtTime: () => {},
  });

  /**
   * Contexts that start in `state`; a resume is answered when the test calls `wake`, which sets
   * the state the output reached. Each tone scheduled counts as a node pair in `nodes`.
   */
  function contexts(state: AudioContextState) {
    const made: FakeContext[] = [];
    class FakeContext {
      state = state;
      resumed = 0;
      nodes = 0;
      currentTime = 0;
      destination = {};
      wake: (state: AudioContextState) => void = () => {};
      constructor() {
        made.push(this);
      }
      createOscillator() {
        this.nodes += 1;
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
        return new Promise<void>((resolve) => {
          this.wake = (reached) => {
            this.state = reached;
            resolve();
          };
        });
      }
      close() {
        this.state = "closed";
        return Promise.resolve();
      }
    }
    vi.stubGlobal("AudioContext", FakeContext);
    return made;
  }

  async function freshTones() {
    vi.resetModules();
    return import("./tones");
  }

  it("plays every tone of a day's scans on one context, made anew only once it is closed", async () => {
    const { playTone } = await freshTones();
    const made = contexts("running");
    for (let scan = 0; scan < 200; scan += 1) playTone(scan % 3 === 0 ? "error" : "success");
    expect(made).toHaveLength(1);
    expect(made[0]?.nodes).toBe(200);

    const [first] = made;
    if (first === undefined) throw new Error("no context");
    first.state = "closed";
    playTone("info");
    expect(made).toHaveLength(2);
    expect(made[1]?.nodes).toBe(1);
  });

  it("leaves no tone behind on an output that never starts, and asks it to start once at a time", async () => {
    const { playTone } = await freshTones();
    const made = contexts("suspended");
    for (let scan = 0; scan < 200; scan += 1) playTone("success");
    expect(made).toHaveLength(1);
    expect(made[0]).toMatchObject({ nodes: 0, resumed: 1 });

    // Refused: the next tone asks again.
    made[0]?.wake("suspended");
    await Promise.resolve();
    playTone("success");
    expect(made[0]).toMatchObject({ nodes: 0, resumed: 2 });
  });

  it.each([
    { startsAfterMs: 40, nodes: 1 },
    { startsAfterMs: 3000, nodes: 0 },
  ])(
    "plays the tone asked while the output starts only if it starts soon ($startsAfterMs ms)",
    async ({ startsAfterMs, nodes }) => {
      const { playTone } = await freshTones();
      vi.useFakeTimers();
      const made = contexts("suspended");
      playTone("success");
      const [context] = made;
      vi.advanceTimersByTime(startsAfterMs);
      context?.wake("running");
      await Promise.resolve();
      expect(context?.nodes).toBe(nodes);

      // Running now: the next scan's tone plays at once.
      playTone("info");
      expect(context?.nodes).toBe(nodes + 1);
    },
  );
});
