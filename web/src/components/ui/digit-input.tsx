"use client";

import { type ClipboardEvent, type KeyboardEvent, useRef } from "react";
import { cn } from "@/lib/class-names";

export type DigitInputProps = {
  /** Number of boxes: 6 for a verification code, 4 for a PIN. */
  length: number;
  /** The digits typed so far, from the first box on. */
  value: string;
  onChange: (value: string) => void;
  /** Called once the last box is filled, with all the digits. */
  onComplete?: (value: string) => void;
  /** Names the group; each box is announced as its position in it. */
  "aria-label": string;
  /** Shows dots instead of the digits (a PIN). */
  mask?: boolean;
  disabled?: boolean;
  autoFocus?: boolean;
  invalid?: boolean;
  className?: string;
};

function digitsOf(text: string): string {
  return text.replace(/\D/g, "");
}

/**
 * One-character boxes for a code. The digits fill from the first box without gaps, typing moves to
 * the next box and Backspace goes back. Codes read left to right in every language.
 */
export function DigitInput({
  length,
  value,
  onChange,
  onComplete,
  mask = false,
  disabled,
  autoFocus,
  invalid,
  className,
  "aria-label": label,
}: DigitInputProps) {
  const boxes = useRef<(HTMLInputElement | null)[]>([]);
  const shown = digitsOf(value).slice(0, length);
  // Focus moves before the parent renders the new value, so the handlers read this, not `shown`.
  const latest = useRef(shown);
  latest.current = shown;

  function focusBox(index: number) {
    const box = boxes.current[Math.max(0, Math.min(index, length - 1))];
    box?.focus();
    box?.select();
  }

  function commit(next: string) {
    const clean = digitsOf(next).slice(0, length);
    if (clean === latest.current) return;
    latest.current = clean;
    onChange(clean);
    if (clean.length === length) onComplete?.(clean);
  }

  /** Puts typed or pasted digits at a box, replacing what follows; focus goes after the last one. */
  function insertAt(index: number, typed: string) {
    const digits = latest.current;
    const at = Math.min(index, digits.length);
    const next = (digits.slice(0, at) + typed + digits.slice(at + typed.length)).slice(0, length);
    commit(next);
    focusBox(at + typed.length);
  }

  function handleInput(index: number, raw: string) {
    const digits = latest.current;
    const previous = digits[index] ?? "";
    const typed = digitsOf(raw);
    if (raw === "") {
      commit(digits.slice(0, index) + digits.slice(index + 1));
      return;
    }
    if (typed === "") return;
    // A filled box whose text was not selected receives the old digit and the new one.
    const fresh = previous && typed.length === 2 && typed.startsWith(previous) ? typed.slice(1) : typed;
    insertAt(index, fresh);
  }

  function handleKeyDown(index: number, event: KeyboardEvent<HTMLInputElement>) {
    const digits = latest.current;
    if (event.key === "Backspace") {
      event.preventDefault();
      if (digits[index] !== undefined) {
        commit(digits.slice(0, index) + digits.slice(index + 1));
      } else if (index > 0) {
        commit(digits.slice(0, index - 1));
        focusBox(index - 1);
      }
    } else if (event.key === "Delete") {
      event.preventDefault();
      commit(digits.slice(0, index) + digits.slice(index + 1));
    } else if (event.key === "ArrowLeft") {
      event.preventDefault();
      focusBox(index - 1);
    } else if (event.key === "ArrowRight") {
      event.preventDefault();
      focusBox(Math.min(index + 1, digits.length));
    } else if (event.key === "Home") {
      event.preventDefault();
      focusBox(0);
    } else if (event.key === "End") {
      event.preventDefault();
      focusBox(digits.length);
    }
  }

  function handlePaste(index: number, event: ClipboardEvent<HTMLInputElement>) {
    event.preventDefault();
    const pasted = digitsOf(event.clipboardData.getData("text"));
    if (pasted) insertAt(index, pasted.slice(0, length));
  }

  return (
    // biome-ignore lint/a11y/useSemanticElements: a fieldset would bring a legend and a border; the group only names the boxes
    <div
      role="group"
      aria-label={label}
      dir="ltr"
      className={cn("flex w-full gap-2", className)}
      // Boxes of 2.75rem with 0.5rem between them; narrower parents shrink them evenly.
      style={{ maxInlineSize: `${length * 2.75 + (length - 1) * 0.5}rem` }}
    >
      {Array.from({ length }, (_, index) => (
        <input
          // The boxes are positions; the index is their identity.
          // biome-ignore lint/suspicious/noArrayIndexKey: see above
          key={index}
          ref={(element) => {
            boxes.current[index] = element;
          }}
          type={mask ? "password" : "text"}
          size={1}
          inputMode="numeric"
          pattern="[0-9]*"
          autoComplete={index === 0 ? "one-time-code" : "off"}
          // biome-ignore lint/a11y/noAutofocus: the page asks for it when the code is the only thing to type
          autoFocus={autoFocus && index === 0}
          aria-label={`${index + 1}/${length}`}
          aria-invalid={invalid || undefined}
          disabled={disabled}
          value={shown[index] ?? ""}
          onChange={(event) => handleInput(index, event.target.value)}
          onKeyDown={(event) => handleKeyDown(index, event)}
          onPaste={(event) => handlePaste(index, event)}
          onFocus={(event) => {
            // Boxes fill without gaps: a click past the first empty box lands on it.
            if (index > latest.current.length) focusBox(latest.current.length);
            else event.target.select();
          }}
          className={cn(
            "h-11 min-w-0 flex-1 rounded-md border border-input bg-card text-center text-lg font-semibold tabular-nums shadow-xs outline-none transition-colors focus:border-primary focus:ring-2 focus:ring-primary-soft-stronger disabled:cursor-not-allowed disabled:opacity-50 aria-invalid:border-destructive",
          )}
        />
      ))}
    </div>
  );
}
