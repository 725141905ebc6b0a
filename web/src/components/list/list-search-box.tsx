"use client";

import { Command, Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useRef, useState } from "react";
import { Input } from "@/components/ui/input";
import { Kbd } from "@/components/ui/kbd";

export const searchDebounceMs = 300;

/** The toolbar's search: reports the text 300 ms after the last keystroke; Ctrl+K or Cmd+K focuses it. */
export function ListSearchBox({
  placeholder,
  shortcut,
  onSearchChange,
}: {
  placeholder: string;
  shortcut: string;
  onSearchChange?: (search: string) => void;
}) {
  const t = useTranslations("listsTable");
  const input = useRef<HTMLInputElement>(null);
  const [text, setText] = useState("");
  const reported = useRef("");
  const latestCallback = useRef(onSearchChange);
  useEffect(() => {
    latestCallback.current = onSearchChange;
  });

  useEffect(() => {
    if (text === reported.current) return;
    const timer = setTimeout(() => {
      reported.current = text;
      latestCallback.current?.(text);
    }, searchDebounceMs);
    return () => clearTimeout(timer);
  }, [text]);

  useEffect(() => {
    function focusSearch(event: KeyboardEvent) {
      if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "k") {
        event.preventDefault();
        input.current?.focus();
      }
    }
    window.addEventListener("keydown", focusSearch);
    return () => window.removeEventListener("keydown", focusSearch);
  }, []);

  return (
    <div className="relative w-full sm:w-64">
      <Search
        className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
        aria-hidden
      />
      <Input
        ref={input}
        type="search"
        value={text}
        onChange={(event) => setText(event.target.value)}
        placeholder={placeholder}
        aria-label={placeholder}
        className="ps-8 pe-16"
      />
      <Kbd
        className="pointer-events-none absolute end-2 top-1/2 -translate-y-1/2"
        aria-label={t("searchShortcut")}
      >
        {/* The keys read left to right in every language; the hint itself keeps the page's side. */}
        <span dir="ltr" className="inline-flex items-center">
          <Command className="size-3" aria-hidden />+{shortcut.toUpperCase()}
        </span>
      </Kbd>
    </div>
  );
}
