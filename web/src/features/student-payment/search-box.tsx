"use client";

import { Lock, Search, X } from "lucide-react";
import { type ReactNode, useEffect, useId, useRef, useState } from "react";
import { Button } from "@/components/ui/button";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { cn } from "@/lib/class-names";

const closeDelay = 200;

export type SearchOption = { id: string; label: string; badge?: ReactNode };

export type SearchBoxProps = {
  label: string;
  placeholder: string;
  /** What the box shows once an option is chosen. */
  chosen: SearchOption | null;
  text: string;
  onText: (text: string) => void;
  options: readonly SearchOption[];
  onPick: (id: string) => void;
  onClear: () => void;
  /** Fixed by the page that opened the wizard: the choice cannot be changed. */
  locked?: boolean;
  lockedLabel: string;
  clearLabel: string;
  disabled?: boolean;
  /** A line under the list while it has no options: "type more", "nothing found"... */
  status?: string;
};

/** A text box that searches as it is typed in and offers what it found; one option is chosen. */
export function SearchBox({
  label,
  placeholder,
  chosen,
  text,
  onText,
  options,
  onPick,
  onClear,
  locked = false,
  lockedLabel,
  clearLabel,
  disabled = false,
  status,
}: SearchBoxProps) {
  const id = useId();
  const listId = `${id}-list`;
  const [focused, setFocused] = useState(false);
  const [active, setActive] = useState(-1);
  const closing = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(closing.current), []);

  function pick(option: SearchOption) {
    onPick(option.id);
    setFocused(false);
    setActive(-1);
  }

  if (chosen !== null) {
    // A long choice is cut short inside its column rather than widening the form.
    return (
      <div className="grid min-w-0 grid-cols-1 gap-2">
        <Label htmlFor={id}>{label}</Label>
        <div className="flex items-center gap-2">
          <div
            id={id}
            className="flex h-9 min-w-0 flex-1 items-center gap-2 rounded-md border bg-muted/40 px-3 text-sm"
          >
            <span className="truncate font-medium">{chosen.label}</span>
            {chosen.badge}
          </div>
          {locked ? (
            <span title={lockedLabel} className="text-muted-foreground">
              <Lock aria-label={lockedLabel} className="size-4" />
            </span>
          ) : (
            <Button type="button" variant="ghost" size="icon" aria-label={clearLabel} onClick={onClear}>
              <X aria-hidden />
            </Button>
          )}
        </div>
      </div>
    );
  }

  const open = focused && (options.length > 0 || status !== undefined);
  return (
    <div className="grid min-w-0 grid-cols-1 gap-2">
      <Label htmlFor={id}>{label}</Label>
      <div className="relative">
        <Search
          aria-hidden
          className="pointer-events-none absolute start-3 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
        />
        <Input
          id={id}
          role="combobox"
          autoComplete="off"
          aria-autocomplete="list"
          aria-expanded={open}
          aria-controls={listId}
          aria-activedescendant={open && active >= 0 ? `${listId}-${active}` : undefined}
          className="ps-9"
          placeholder={placeholder}
          disabled={disabled}
          value={text}
          onChange={(event) => {
            setActive(-1);
            onText(event.target.value);
          }}
          onFocus={() => {
            window.clearTimeout(closing.current);
            setFocused(true);
          }}
          onBlur={() => {
            closing.current = window.setTimeout(() => setFocused(false), closeDelay);
          }}
          onKeyDown={(event) => {
            // Enter in a search box picks an option at most; it never sends the form.
            if (event.key === "Enter") event.preventDefault();
            if (!open || options.length === 0) return;
            if (event.key === "ArrowDown" || event.key === "ArrowUp") {
              event.preventDefault();
              const step = event.key === "ArrowDown" ? 1 : -1;
              setActive((current) => (current + step + options.length) % options.length);
            } else if (event.key === "Enter") {
              const option = options[active];
              if (option !== undefined) pick(option);
            } else if (event.key === "Escape") {
              setFocused(false);
            }
          }}
        />
        {open && (
          <div
            id={listId}
            role="listbox"
            aria-label={label}
            className="absolute inset-x-0 top-full z-20 mt-1 max-h-64 overflow-auto rounded-md border bg-popover p-1 text-sm text-popover-foreground shadow-md"
          >
            {options.map((option, index) => (
              <div
                key={option.id}
                id={`${listId}-${index}`}
                role="option"
                tabIndex={-1}
                aria-selected={index === active}
                className={cn(
                  "flex cursor-pointer items-center justify-between gap-2 rounded-sm px-2 py-1.5",
                  index === active ? "bg-accent text-accent-foreground" : "hover:bg-accent",
                )}
                // Picking on mouse down keeps the focus in the box, so the list does not close first.
                onMouseDown={(event) => {
                  event.preventDefault();
                  pick(option);
                }}
              >
                <span className="truncate">{option.label}</span>
                {option.badge}
              </div>
            ))}
            {options.length === 0 && status !== undefined && (
              <p className="px-2 py-1.5 text-muted-foreground">{status}</p>
            )}
          </div>
        )}
      </div>
    </div>
  );
}
