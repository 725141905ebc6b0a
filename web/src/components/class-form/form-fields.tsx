"use client";

import { Plus, Trash2 } from "lucide-react";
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

/**
 * A list of the form (sessions, subjects, packs, fees): its heading with "Add", and each entry in a
 * card headed by its position, with a remove button. `canAdd` says whether the last entry is far
 * enough along for a new one to follow.
 */
export function EntryList<Item>({
  items,
  onChange,
  title,
  addLabel,
  create,
  canAdd = () => true,
  canRemove = true,
  heading,
  removeLabel,
  children,
}: {
  items: readonly Item[];
  onChange: (items: Item[]) => void;
  title: string;
  addLabel: string;
  create: () => Item;
  canAdd?: (last: Item) => boolean;
  canRemove?: boolean;
  heading: (number: number) => string;
  removeLabel: (number: number) => string;
  children: (item: Item, set: (patch: Partial<Item>) => void, index: number) => ReactNode;
}) {
  const last = items[items.length - 1];
  return (
    <section className="grid gap-3">
      <div className="flex items-center justify-between gap-2">
        <h3 className="text-sm font-semibold">{title}</h3>
        <Button
          type="button"
          variant="outline"
          size="sm"
          onClick={() => {
            if (last === undefined || canAdd(last)) onChange([...items, create()]);
          }}
        >
          <Plus aria-hidden />
          {addLabel}
        </Button>
      </div>
      {items.map((item, index) => {
        const number = index + 1;
        const set = (patch: Partial<Item>) =>
          onChange(items.map((entry, at) => (at === index ? { ...entry, ...patch } : entry)));
        return (
          <fieldset
            // Entries of the form have no identity of their own; their place is theirs.
            // biome-ignore lint/suspicious/noArrayIndexKey: see above
            key={index}
            className="rounded-lg border bg-muted/30 p-4"
          >
            <div className="mb-3 flex items-center justify-between gap-2">
              <legend className="text-sm font-semibold">{heading(number)}</legend>
              {canRemove ? (
                <Button
                  type="button"
                  variant="ghost"
                  size="icon"
                  className="size-8"
                  aria-label={removeLabel(number)}
                  onClick={() => onChange(items.filter((_entry, at) => at !== index))}
                >
                  <Trash2 aria-hidden className="text-error" />
                </Button>
              ) : null}
            </div>
            <div className="grid gap-4 sm:grid-cols-2">{children(item, set, index)}</div>
          </fieldset>
        );
      })}
    </section>
  );
}
