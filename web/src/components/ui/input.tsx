"use client";

import {
  type ChangeEvent,
  type ComponentProps,
  type Ref,
  useCallback,
  useLayoutEffect,
  useRef,
  useState,
} from "react";
import { cn } from "@/lib/class-names";

export const inputClasses =
  "flex h-9 w-full min-w-0 rounded-md border border-input bg-card px-3 py-1 text-sm shadow-xs transition-colors outline-none placeholder:text-muted-foreground file:me-3 file:border-0 file:bg-transparent file:text-sm file:font-medium focus-visible:border-primary focus-visible:ring-2 focus-visible:ring-primary-soft-stronger focus-visible:outline-none disabled:cursor-not-allowed disabled:opacity-50 aria-invalid:border-destructive aria-invalid:focus-visible:ring-destructive/25 data-[empty=true]:text-muted-foreground";

// An empty date or time box shows its pattern ("12/31/2026") as if it held a value.
const patternedTypes = new Set(["date", "time", "datetime-local", "month", "week"]);

function assign<T>(ref: Ref<T> | undefined, value: T | null) {
  if (typeof ref === "function") ref(value);
  else if (ref) ref.current = value;
}

export function Input({ className, type, ref, onChange, ...props }: ComponentProps<"input">) {
  const patterned = type !== undefined && patternedTypes.has(type);
  const element = useRef<HTMLInputElement | null>(null);
  const [empty, setEmpty] = useState(false);
  // Controlled or not, the box itself says whether it holds a value; dim the pattern when not.
  useLayoutEffect(() => {
    if (patterned) setEmpty(element.current?.value === "");
  });
  const setRef = useCallback(
    (node: HTMLInputElement | null) => {
      element.current = node;
      assign(ref, node);
    },
    [ref],
  );
  const change = (event: ChangeEvent<HTMLInputElement>) => {
    if (patterned) setEmpty(event.currentTarget.value === "");
    onChange?.(event);
  };
  return (
    <input
      data-slot="input"
      data-empty={patterned ? empty : undefined}
      type={type}
      ref={setRef}
      onChange={change}
      className={cn(inputClasses, className)}
      {...props}
    />
  );
}
