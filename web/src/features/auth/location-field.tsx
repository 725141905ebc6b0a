"use client";

import type { Location } from "@kelto/contract";
import { MapPin } from "lucide-react";
import { useLocale } from "next-intl";
import { type ComponentProps, useEffect, useId, useRef, useState } from "react";
import { Input } from "@/components/ui/input";
import { cn } from "@/lib/class-names";
import { useSearchLocations } from "./operations";
import { emptyLocation } from "./validation";

const closeDelay = 200;

export type LocationFieldProps = Omit<ComponentProps<"input">, "value" | "onChange"> & {
  value: Location;
  onChange: (location: Location) => void;
};

/**
 * A place typed and then picked from the platform's suggestions. Typing keeps only the text; picking
 * a suggestion sets the whole place (wilaya, commune, coordinates).
 */
export function LocationField({ value, onChange, className, onBlur, ...props }: LocationFieldProps) {
  const locale = useLocale();
  const listId = useId();
  const [suggestions, setSuggestions] = useState<Location[]>([]);
  const [focused, setFocused] = useState(false);
  const [active, setActive] = useState(-1);
  const latestKeyword = useRef("");
  const closing = useRef<number | undefined>(undefined);
  const search = useSearchLocations({ options: { locale }, alert: false });

  useEffect(() => () => window.clearTimeout(closing.current), []);

  function type(text: string) {
    onChange({ ...emptyLocation, fullLocation: text });
    latestKeyword.current = text;
    setActive(-1);
    if (text.trim() === "") {
      setSuggestions([]);
      return;
    }
    search.mutate(
      { keyword: text },
      {
        onSuccess: ({ succeeded, reply }, { keyword }) => {
          // A reply to an older keyword never replaces the suggestions for what is typed now.
          if (!succeeded || keyword !== latestKeyword.current) return;
          setSuggestions(reply?.payload?.locations ?? []);
        },
      },
    );
  }

  function pick(place: Location) {
    onChange(place);
    latestKeyword.current = place.fullLocation;
    setSuggestions([]);
    setActive(-1);
  }

  const open = focused && suggestions.length > 0;
  return (
    <div className="relative">
      <MapPin
        className="pointer-events-none absolute start-3 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
        aria-hidden
      />
      <Input
        role="combobox"
        autoComplete="off"
        aria-autocomplete="list"
        aria-expanded={open}
        aria-controls={listId}
        aria-activedescendant={open && active >= 0 ? `${listId}-${active}` : undefined}
        className={cn("ps-9", className)}
        value={value.fullLocation}
        onChange={(event) => type(event.target.value)}
        onFocus={() => {
          window.clearTimeout(closing.current);
          setFocused(true);
        }}
        onBlur={(event) => {
          closing.current = window.setTimeout(() => setFocused(false), closeDelay);
          onBlur?.(event);
        }}
        onKeyDown={(event) => {
          if (!open) return;
          if (event.key === "ArrowDown" || event.key === "ArrowUp") {
            event.preventDefault();
            const step = event.key === "ArrowDown" ? 1 : -1;
            setActive((current) => (current + step + suggestions.length) % suggestions.length);
          } else if (event.key === "Enter" && active >= 0) {
            event.preventDefault();
            const place = suggestions[active];
            if (place !== undefined) pick(place);
          } else if (event.key === "Escape") {
            setSuggestions([]);
          }
        }}
        {...props}
      />
      {open && (
        <div
          id={listId}
          role="listbox"
          className="absolute inset-x-0 top-full z-20 mt-1 max-h-60 overflow-auto rounded-md border bg-popover p-1 text-sm text-popover-foreground shadow-md"
        >
          {suggestions.map((place, index) => (
            <div
              key={`${place.fullLocation}-${place.coordinates.lat}-${place.coordinates.lang}`}
              id={`${listId}-${index}`}
              role="option"
              tabIndex={-1}
              aria-selected={index === active}
              className={cn(
                "cursor-pointer rounded-sm px-2 py-1.5",
                index === active ? "bg-accent text-accent-foreground" : "hover:bg-accent",
              )}
              // Picking on mouse down keeps the focus in the field, so the list does not close first.
              onMouseDown={(event) => {
                event.preventDefault();
                pick(place);
              }}
            >
              {place.fullLocation}
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
