"use client";

import type { CalendarEvent } from "@kelto/contract";
import { useTranslations } from "next-intl";
import { useId, useMemo, useState } from "react";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { useEventWords } from "@/features/event-details";
import { cn } from "@/lib/class-names";
import { type EventFilters, type FilterItem, filterItems, noFilters } from "./event-filters";

type Section = keyof EventFilters;
type Category = "academic" | "people" | "schedule";

const categories: { id: Category; sections: Section[] }[] = [
  { id: "academic", sections: ["classrooms"] },
  { id: "people", sections: ["people"] },
  { id: "schedule", sections: ["types", "subTypes"] },
];
const searchable = new Set<Section>(["classrooms", "people"]);
const typeLabelKeys = ["session", "mark", "payment", "semester", "homework", "canteen"] as const;

export type FilterDialogProps = {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  events: readonly CalendarEvent[];
  filters: EventFilters;
  onApply: (filters: EventFilters) => void;
};

/** Classes, people, types and sub-types found in the loaded events; nothing applies until "Apply". */
export function FilterDialog({ open, onOpenChange, events, filters, onApply }: FilterDialogProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="sm:max-w-2xl">
        {open ? (
          <FilterChoices
            events={events}
            filters={filters}
            onApply={(chosen) => {
              onApply(chosen);
              onOpenChange(false);
            }}
          />
        ) : null}
      </DialogContent>
    </Dialog>
  );
}

function FilterChoices({
  events,
  filters,
  onApply,
}: {
  events: readonly CalendarEvent[];
  filters: EventFilters;
  onApply: (filters: EventFilters) => void;
}) {
  const t = useTranslations("calendar.filters");
  const words = useEventWords();
  const [draft, setDraft] = useState(filters);
  const [category, setCategory] = useState<Category>("academic");
  const items = useMemo(() => {
    const found = filterItems(events);
    const typeLabel = (type: string) => {
      const key = typeLabelKeys.find((known) => known === type);
      return key ? t(`typeLabels.${key}`) : type;
    };
    return {
      classrooms: found.classrooms,
      people: found.people,
      types: found.types.map((id) => ({ id, label: typeLabel(id) })),
      subTypes: found.subTypes.map((id) => ({ id, label: words.subTypeLabel(id) })),
    } satisfies Record<Section, FilterItem[]>;
  }, [events, t, words]);
  const sectionTitles: Record<Section, string> = {
    classrooms: t("classrooms"),
    people: t("teachersOwners"),
    types: t("eventType"),
    subTypes: t("subType"),
  };
  const shown = categories.find((entry) => entry.id === category)?.sections ?? [];
  const empty = shown.every((section) => items[section].length === 0);

  return (
    <>
      <DialogHeader>
        <DialogTitle>{t("title")}</DialogTitle>
        <DialogDescription>{t("description")}</DialogDescription>
      </DialogHeader>
      <div className="grid gap-4 md:grid-cols-[11rem_1fr]">
        <nav aria-label={t("title")} className="flex gap-1 overflow-x-auto md:flex-col">
          {categories.map((entry) => (
            <button
              key={entry.id}
              type="button"
              aria-current={category === entry.id}
              onClick={() => setCategory(entry.id)}
              className={cn(
                "rounded-md px-3 py-2 text-start text-sm whitespace-nowrap hover:bg-accent",
                category === entry.id && "bg-primary-soft font-medium text-primary-dark dark:text-kelto-200",
              )}
            >
              {t(entry.id)}
            </button>
          ))}
        </nav>
        <div className="grid max-h-[50vh] content-start gap-5 overflow-y-auto pe-1">
          {empty ? (
            <p className="py-8 text-center text-sm text-muted-foreground">{t("empty")}</p>
          ) : (
            shown.map((section) => (
              <FilterSection
                key={section}
                title={sectionTitles[section]}
                items={items[section]}
                chosen={draft[section]}
                searchable={searchable.has(section)}
                onChange={(chosen) => setDraft((current) => ({ ...current, [section]: chosen }))}
              />
            ))
          )}
        </div>
      </div>
      <DialogFooter className="sm:justify-between">
        <div className="flex gap-2">
          <Button
            variant="outline"
            onClick={() =>
              setDraft({
                classrooms: items.classrooms.map((item) => item.id),
                people: items.people.map((item) => item.id),
                types: items.types.map((item) => item.id),
                subTypes: items.subTypes.map((item) => item.id),
              })
            }
          >
            {t("selectAll")}
          </Button>
          <Button variant="ghost" onClick={() => setDraft(noFilters)}>
            {t("clearAll")}
          </Button>
        </div>
        <Button onClick={() => onApply(draft)}>{t("apply")}</Button>
      </DialogFooter>
    </>
  );
}

function FilterSection({
  title,
  items,
  chosen,
  searchable,
  onChange,
}: {
  title: string;
  items: FilterItem[];
  chosen: readonly string[];
  searchable: boolean;
  onChange: (chosen: string[]) => void;
}) {
  const t = useTranslations("calendar.filters");
  const ids = useId();
  const [term, setTerm] = useState("");
  if (items.length === 0) return null;
  const picked = new Set(chosen);
  const visible = items.filter((item) => item.label.toLowerCase().includes(term.trim().toLowerCase()));
  return (
    <section className="grid gap-2" aria-label={title}>
      <div className="flex items-center justify-between gap-2">
        <h3 className="text-sm font-semibold">{title}</h3>
        <Button
          variant="link"
          size="sm"
          className="h-auto p-0"
          onClick={() => onChange(items.map((item) => item.id))}
        >
          {t("selectAll")}
        </Button>
      </div>
      {searchable ? (
        <Input
          value={term}
          onChange={(change) => setTerm(change.target.value)}
          placeholder={t("search")}
          aria-label={`${title}: ${t("search")}`}
        />
      ) : null}
      <ul className="grid gap-1 sm:grid-cols-2">
        {visible.map((item) => (
          <li key={item.id}>
            <div className="flex items-center gap-2 rounded-md px-2 py-1.5 text-sm hover:bg-accent">
              <Checkbox
                id={`${ids}-${item.id}`}
                checked={picked.has(item.id)}
                onCheckedChange={(checked) =>
                  onChange(checked === true ? [...chosen, item.id] : chosen.filter((id) => id !== item.id))
                }
              />
              <label htmlFor={`${ids}-${item.id}`} className="min-w-0 flex-1 cursor-pointer truncate">
                {item.label}
              </label>
            </div>
          </li>
        ))}
      </ul>
    </section>
  );
}
