"use client";

import { Check, ChevronDown, Search } from "lucide-react";
import { type ComponentProps, useState } from "react";
import { Input } from "@/components/ui/input";
import { Popover, PopoverContent, PopoverTrigger } from "@/components/ui/popover";
import { cn } from "@/lib/class-names";

export interface Choice {
  value: string;
  label: string;
}

/** The page's words for the search box and for a search that finds nothing. */
export interface ChoiceListTexts {
  search: string;
  noResults: string;
}

type ChoiceListProps = Omit<ComponentProps<"button">, "value" | "onChange"> & {
  choices: readonly Choice[];
  /** The chosen values; a single choice holds at most one. */
  value: readonly string[];
  onChange: (value: string[]) => void;
  multiple?: boolean;
  placeholder: string;
  texts: ChoiceListTexts;
};

/** Texts whose label holds the searched text, compared in lower case. */
export function matchingChoices(choices: readonly Choice[], search: string): Choice[] {
  const wanted = search.toLocaleLowerCase();
  return choices.filter((choice) => choice.label.toLocaleLowerCase().includes(wanted));
}

/** A drop-down of choices with a search box, for one value or several. */
export function ChoiceList({
  choices,
  value,
  onChange,
  multiple = false,
  placeholder,
  texts,
  className,
  disabled,
  ...trigger
}: ChoiceListProps) {
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const chosen = choices.filter((choice) => value.includes(choice.value));
  const shown = matchingChoices(choices, search);

  function toggle(choice: string) {
    if (!multiple) {
      onChange([choice]);
      setOpen(false);
      return;
    }
    onChange(value.includes(choice) ? value.filter((item) => item !== choice) : [...value, choice]);
  }

  return (
    <Popover
      open={open}
      onOpenChange={(next) => {
        setOpen(next);
        setSearch("");
      }}
    >
      <PopoverTrigger asChild disabled={disabled}>
        <button
          type="button"
          className={cn(
            "flex h-9 w-full items-center justify-between gap-2 rounded-md border border-input bg-card px-3 text-start text-sm shadow-xs outline-none focus-visible:border-primary focus-visible:ring-2 focus-visible:ring-primary-soft-stronger disabled:cursor-not-allowed disabled:opacity-50",
            chosen.length === 0 && "text-muted-foreground",
            className,
          )}
          {...trigger}
        >
          <span className="truncate">
            {chosen.length === 0 ? placeholder : chosen.map((choice) => choice.label).join(", ")}
          </span>
          <ChevronDown className="size-4 shrink-0 opacity-60" aria-hidden />
        </button>
      </PopoverTrigger>
      <PopoverContent align="start" className="w-(--radix-popover-trigger-width) min-w-56 p-2">
        <div className="relative mb-2">
          <Search
            className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
            aria-hidden
          />
          <Input
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            placeholder={texts.search}
            aria-label={texts.search}
            className="h-8 ps-8"
          />
        </div>
        <div
          role="listbox"
          aria-multiselectable={multiple}
          className="flex max-h-60 flex-col overflow-y-auto"
        >
          {shown.length === 0 ? (
            <p className="py-4 text-center text-sm text-muted-foreground">{texts.noResults}</p>
          ) : (
            shown.map((choice) => {
              const selected = value.includes(choice.value);
              return (
                <button
                  key={choice.value}
                  type="button"
                  role="option"
                  aria-selected={selected}
                  onClick={() => toggle(choice.value)}
                  className="flex items-center gap-2 rounded-sm px-2 py-1.5 text-start text-sm hover:bg-accent focus-visible:bg-accent focus-visible:outline-none"
                >
                  <Check
                    className={cn("size-4 shrink-0", selected ? "text-primary" : "invisible")}
                    aria-hidden
                  />
                  <span className="truncate">{choice.label}</span>
                </button>
              );
            })
          )}
        </div>
      </PopoverContent>
    </Popover>
  );
}
