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

/** A short sine chirp on a context of its own; without audio, or on any failure, nothing plays. */
export function playTone(tone: Tone): void {
  const Context = audioContextClass();
  if (Context === undefined) return;
  try {
    const context = new Context();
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
      context.close().catch(() => {});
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
