"use client";

import { Slot } from "radix-ui";
import { type ReactNode, useId } from "react";
import { cn } from "@/lib/class-names";
import { Label } from "./label";

export type FieldProps = {
  label: ReactNode;
  /** The control: an Input, Select trigger, Textarea... It receives the id and the error wiring. */
  children: ReactNode;
  /** The message of a react-hook-form field error, already translated. */
  error?: string;
  /** A line under the control while there is no error. */
  hint?: ReactNode;
  className?: string;
  id?: string;
};

/** A label, one control and its error text, tied together for assistive technology. */
export function Field({ label, children, error, hint, className, id }: FieldProps) {
  const generated = useId();
  const controlId = id ?? generated;
  const noteId = `${controlId}-note`;
  const note = error ?? hint;
  return (
    <div data-slot="field" className={cn("grid gap-2", className)}>
      <Label htmlFor={controlId}>{label}</Label>
      <Slot.Root
        id={controlId}
        aria-invalid={error ? true : undefined}
        aria-describedby={note ? noteId : undefined}
      >
        {children}
      </Slot.Root>
      {note && (
        <p
          id={noteId}
          role={error ? "alert" : undefined}
          className={cn("text-xs", error ? "text-error" : "text-muted-foreground")}
        >
          {note}
        </p>
      )}
    </div>
  );
}
