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

function toneContext(Context: AudioContextClass): AudioContext {
  if (shared === undefined || shared.state === "closed") shared = new Context();
  if (shared.state === "suspended") shared.resume().catch(() => {});
  return shared;
}

/** A short sine chirp; without audio, or on any failure, nothing plays. */
export function playTone(tone: Tone): void {
  const Context = audioContextClass();
  if (Context === undefined) return;
  try {
    const context = toneContext(Context);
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
