"use client";

import { type ComponentProps, useEffect, useState } from "react";
import { Input } from "@/components/ui/input";
import { parseAmount, parseCount } from "./arithmetic";

export type AmountInputProps = Omit<ComponentProps<"input">, "value" | "onChange" | "type"> & {
  /** The figure it holds; null while the text is empty or not a number. */
  value: number | null;
  onValue: (value: number | null) => void;
  /** Dinars with centimes, or a whole count. */
  kind?: "money" | "count";
};

const shown = (value: number | null) => (value === null ? "" : String(value));

/**
 * A figure typed as text, so that an empty box stays empty and a half-typed "12," is not lost. The
 * page receives a number, or null for anything that is not one (negative, letters, "1e3").
 */
export function AmountInput({ value, onValue, kind = "money", ...props }: AmountInputProps) {
  const parse = kind === "money" ? parseAmount : parseCount;
  const [text, setText] = useState(shown(value));

  // A figure set from outside (an offer, a clamp to the maximum) replaces what is typed, also when
  // the clamp leaves the figure as it was and only the text grew past it.
  useEffect(() => {
    const typed = parse(text);
    const kept = typed === value || (typed === null && value === null);
    if (!kept) setText(shown(value));
  }, [value, parse, text]);

  return (
    <Input
      {...props}
      type="text"
      inputMode={kind === "money" ? "decimal" : "numeric"}
      autoComplete="off"
      aria-invalid={text.trim() !== "" && parse(text) === null ? true : props["aria-invalid"]}
      value={text}
      onChange={(event) => {
        setText(event.target.value);
        onValue(parse(event.target.value));
      }}
    />
  );
}
