import type { Tone } from "./scan-phase";

/** Start and end frequency of each tone, in hertz. */
export const toneFrequencies: Record<Tone, readonly [number, number]> = {
  success: [660, 990],
  info: [560, 560],
  error: [320, 220],
};

type AudioContextClass = typeof AudioContext;

function audioContextClass(): AudioContextClass | undefined {
  if (typeof window === "undefined") return undefined;
  const prefixed = window as Window & { webkitAudioContext?: AudioContextClass };
  return window.AudioContext ?? prefixed.webkitAudioContext;
}

/**
 * The one audio context every tone plays on. A context holds an audio output of the web view
 * until it is closed, and one closed only when its tone ends is never closed where no output runs
 * (no sound card, a suspended output): a context per tone then piles up, scan after scan.
 */
let shared: AudioContext | undefined;
/** A resume of the shared context is asked and not yet answered. */
let waking = false;

/** How long after its scan a tone may still play, once an output that was not running starts. */
export const LATE_TONE_MS = 500;

function toneContext(Context: AudioContextClass): AudioContext {
  if (shared === undefined || shared.state === "closed") {
    shared = new Context();
    waking = false;
  }
  return shared;
}

function schedule(context: AudioContext, tone: Tone): void {
  const oscillator = context.createOscillator();
  const gain = context.createGain();
  const [from, to] = toneFrequencies[tone];
  const start = context.currentTime;
  oscillator.type = "sine";
  oscillator.frequency.setValueAtTime(from, start);
  oscillator.frequency.linearRampToValueAtTime(to, start + 0.12);
  gain.gain.setValueAtTime(0.0001, start);
  gain.gain.exponentialRampToValueAtTime(0.25, start + 0.02);
  gain.gain.exponentialRampToValueAtTime(0.0001, start + 0.22);
  oscillator.connect(gain);
  gain.connect(context.destination);
  oscillator.onended = () => {
    oscillator.disconnect();
    gain.disconnect();
  };
  oscillator.start(start);
  oscillator.stop(start + 0.24);
}

/** A short sine chirp; without audio, or on any failure, nothing plays. */
export function playTone(tone: Tone): void {
  const Context = audioContextClass();
  if (Context === undefined) return;
  try {
    const context = toneContext(Context);
    if (context.state === "running") {
      schedule(context, tone);
      return;
    }
    // A tone scheduled on an output that is not running never ends, and the context keeps its
    // nodes for good: without a sound card every scan would leave some behind. The output is
    // asked to start, and the tone plays once it runs if that is soon; tones asked meanwhile,
    // like every tone while it never starts, are not played.
    if (waking) return;
    waking = true;
    const asked = Date.now();
    context.resume().then(
      () => {
        waking = false;
        if (context.state === "running" && Date.now() - asked <= LATE_TONE_MS) schedule(context, tone);
      },
      () => {
        waking = false;
      },
    );
  } catch {
    // A tone is a courtesy; the dialog says the same.
  }
}

/**
 * Plays the tone once the frame showing its outcome is painted: starting the web view's audio
 * output holds the page's thread for tens of milliseconds, which must not delay the result.
 */
export function playToneAfterPaint(tone: Tone): void {
  if (typeof window === "undefined") return;
  window.requestAnimationFrame(() => window.setTimeout(() => playTone(tone), 0));
}
