"use client";

import { Trash2 } from "lucide-react";
import { type ReactNode, useId } from "react";
import { Button } from "@/components/ui/button";
import { Label } from "@/components/ui/label";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/components/ui/select";
import type { Choice } from "./choice-list";

/** A label over one control, the control getting the label's id. */
export function Labelled({
  label,
  hint,
  children,
}: {
  label: ReactNode;
  hint?: ReactNode;
  children: (id: string) => ReactNode;
}) {
  const id = useId();
  return (
    <div className="grid content-start gap-2">
      <Label htmlFor={id}>
        {label}
        {hint ? <span className="font-normal text-muted-foreground">{hint}</span> : null}
      </Label>
      {children(id)}
    </div>
  );
}

export function SelectField({
  label,
  value,
  onChange,
  choices,
  placeholder,
  disabled,
}: {
  label: string;
  value: string;
  onChange: (value: string) => void;
  choices: readonly Choice[];
  placeholder: string;
  disabled?: boolean;
}) {
  return (
    <Labelled label={label}>
      {(id) => (
        <Select
          value={value === "" ? undefined : value}
          onValueChange={onChange}
          disabled={disabled ?? false}
        >
          <SelectTrigger id={id}>
            <SelectValue placeholder={placeholder} />
          </SelectTrigger>
          <SelectContent>
            {choices.map((choice) => (
              <SelectItem key={choice.value} value={choice.value}>
                {choice.label}
              </SelectItem>
            ))}
          </SelectContent>
        </Select>
      )}
    </Labelled>
  );
}

/** One entry of a list in the form (a session, subject, fee or pack), headed and removable. */
export function EntryCard({
  heading,
  removeLabel,
  onRemove,
  children,
}: {
  heading: string;
  removeLabel: string;
  /** Absent when the entry cannot be removed. */
  onRemove?: () => void;
  children: ReactNode;
}) {
  return (
    <fieldset className="rounded-lg border bg-muted/30 p-4">
      <div className="mb-3 flex items-center justify-between gap-2">
        <legend className="text-sm font-semibold">{heading}</legend>
        {onRemove ? (
          <Button
            type="button"
            variant="ghost"
            size="icon"
            className="size-8"
            aria-label={removeLabel}
            onClick={onRemove}
          >
            <Trash2 aria-hidden className="text-error" />
          </Button>
        ) : null}
      </div>
      <div className="grid gap-4 sm:grid-cols-2">{children}</div>
    </fieldset>
  );
}

/** A list's own heading with its "Add" button. */
export function ListHeading({
  title,
  addLabel,
  onAdd,
}: {
  title: string;
  addLabel: string;
  onAdd: () => void;
}) {
  return (
    <div className="flex items-center justify-between gap-2">
      <h3 className="text-sm font-semibold">{title}</h3>
      <Button type="button" variant="outline" size="sm" onClick={onAdd}>
        {addLabel}
      </Button>
    </div>
  );
}

/** A list with one entry changed, added or removed, leaving the others as they are. */
export const listChange = {
  set: <Item,>(list: readonly Item[], index: number, patch: Partial<Item>): Item[] =>
    list.map((item, at) => (at === index ? { ...item, ...patch } : item)),
  remove: <Item,>(list: readonly Item[], index: number): Item[] => list.filter((_item, at) => at !== index),
};
