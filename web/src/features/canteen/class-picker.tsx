"use client";

import { Check } from "lucide-react";
import { useTranslations } from "next-intl";
import { useEffect, useId, useState } from "react";
import { Input } from "@/components/ui/input";
import { Label } from "@/components/ui/label";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { RemovableChip } from "./chip";
import { useClassOptions } from "./use-class-options";

/**
 * The classes (or groups) that take a meal: a search over the school's list, whose choices toggle,
 * and the chosen ones as chips. `known` names ids the search has not brought back.
 */
export function ClassPicker({
  selected,
  onChange,
  known,
}: {
  selected: readonly string[];
  onChange: (selected: string[]) => void;
  known: ReadonlyMap<string, string>;
}) {
  const t = useTranslations("canteen");
  const inputId = useId();
  const listId = useId();
  const [search, setSearch] = useState("");
  const { options, isPending } = useClassOptions(search, true);
  const [titles, setTitles] = useState(() => new Map(known));
  useEffect(() => {
    setTitles((seen) => {
      const next = new Map([...known, ...seen]);
      for (const option of options) next.set(option._id, option.title);
      return next;
    });
  }, [options, known]);

  const toggle = (id: string) =>
    onChange(selected.includes(id) ? selected.filter((chosen) => chosen !== id) : [...selected, id]);

  return (
    <div className="grid gap-2">
      <Label htmlFor={inputId}>{t("classrooms")}</Label>
      <div className="relative">
        <Input
          id={inputId}
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder={t("searchClassrooms")}
          aria-controls={listId}
          autoComplete="off"
        />
        {isPending ? <Spinner className="absolute end-2.5 top-1/2 size-4 -translate-y-1/2" /> : null}
      </div>
      <div id={listId} className="max-h-36 overflow-y-auto rounded-md border">
        {options.length === 0 ? (
          <p className="px-3 py-2 text-xs text-muted-foreground">{isPending ? "…" : t("noClassrooms")}</p>
        ) : (
          <ul aria-label={t("classrooms")}>
            {options.map((option) => {
              const chosen = selected.includes(option._id);
              return (
                <li key={option._id}>
                  <button
                    type="button"
                    aria-pressed={chosen}
                    onClick={() => toggle(option._id)}
                    className={cn(
                      "flex w-full items-center justify-between gap-2 px-3 py-1.5 text-start text-sm hover:bg-accent focus-visible:bg-accent focus-visible:outline-none",
                      chosen && "font-medium text-primary",
                    )}
                  >
                    {option.title}
                    {chosen ? <Check className="size-4" aria-hidden /> : null}
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </div>
      {selected.length > 0 ? (
        <div className="flex flex-wrap gap-1.5">
          {selected.map((id) => {
            const title = titles.get(id) ?? id;
            return (
              <RemovableChip
                key={id}
                label={title}
                removeLabel={t("removeClassroom", { name: title })}
                onRemove={() => toggle(id)}
              />
            );
          })}
        </div>
      ) : null}
    </div>
  );
}
