"use client";

/**
 * The filter dialog of the people lists: groups of check boxes, a search box that narrows the
 * shown options by label, "Clear" and "Apply". Nothing changes until "Apply".
 *
 * Props:
 * - `open`, `onOpenChange`.
 * - `title`: the dialog's title (the single group's title when there is one group).
 * - `groups`: `{id, title, options: {value, label}[]}` in order, or a function of the working choice
 *   when a group's options follow what is ticked in another (a group may then come and go).
 * - `layout`: "stacked" shows every group under its title, and the search narrows all of them;
 *   "tabs" shows one group at a time with the number chosen in each tab, the search narrowing the
 *   current tab (changing tab clears it), and "Back" from the second tab on.
 * - `selected`: the applied values per group id; `onApply` gets the new choice per group id.
 */

import { Search } from "lucide-react";
import { useTranslations } from "next-intl";
import { useId, useState } from "react";
import { Button } from "@/components/ui/button";
import { Checkbox } from "@/components/ui/checkbox";
import { Dialog, DialogContent, DialogFooter, DialogHeader, DialogTitle } from "@/components/ui/dialog";
import { Input } from "@/components/ui/input";
import { Kbd } from "@/components/ui/kbd";
import { Label } from "@/components/ui/label";
import { cn } from "@/lib/class-names";

export interface FilterOption {
  value: string;
  label: string;
}

export interface FilterGroup {
  id: string;
  title: string;
  options: readonly FilterOption[];
}

export type FilterChoice = Record<string, string[]>;

export interface FilterDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: string;
  groups: readonly FilterGroup[] | ((working: FilterChoice) => readonly FilterGroup[]);
  layout?: "stacked" | "tabs";
  selected: FilterChoice;
  onApply: (choice: FilterChoice) => void;
}

/** The options whose label holds the search, ignoring case and surrounding blanks. */
export function matchingOptions(options: readonly FilterOption[], search: string): FilterOption[] {
  const wanted = search.trim().toLocaleLowerCase();
  return options.filter((option) => option.label.toLocaleLowerCase().includes(wanted));
}

export function FilterDialog({ open, onOpenChange, ...content }: FilterDialogProps) {
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      {/* Mounted anew at each opening, so the working choice starts from what is applied. */}
      {open ? <FilterContent {...content} close={() => onOpenChange(false)} /> : null}
    </Dialog>
  );
}

function FilterContent({
  title,
  groups: groupsGiven,
  layout = "stacked",
  selected,
  onApply,
  close,
}: Omit<FilterDialogProps, "open" | "onOpenChange"> & { close: () => void }) {
  const general = useTranslations("general");
  const groupsOf = (choice: FilterChoice) =>
    typeof groupsGiven === "function" ? groupsGiven(choice) : groupsGiven;
  const [working, setWorking] = useState<FilterChoice>(() => {
    const ids = new Set([...Object.keys(selected), ...groupsOf(selected).map((group) => group.id)]);
    return Object.fromEntries([...ids].map((id) => [id, [...(selected[id] ?? [])]]));
  });
  const groups = groupsOf(working);
  const [search, setSearch] = useState("");
  const [chosenTab, setTabIndex] = useState(0);
  // A tab that went away leaves the last one shown.
  const tabIndex = Math.min(chosenTab, Math.max(groups.length - 1, 0));
  const idPrefix = useId();
  const tabbed = layout === "tabs" && groups.length > 1;
  const shownGroups = tabbed ? groups.slice(tabIndex, tabIndex + 1) : groups;
  const narrowed = shownGroups
    .map((group) => ({ group, options: matchingOptions(group.options, search) }))
    .filter((entry) => entry.options.length > 0);

  function toggle(groupId: string, value: string, checked: boolean) {
    setWorking((current) => {
      const values = current[groupId] ?? [];
      return {
        ...current,
        [groupId]: checked ? [...values, value] : values.filter((item) => item !== value),
      };
    });
  }

  function chooseTab(index: number) {
    setTabIndex(index);
    setSearch("");
  }

  return (
    <DialogContent className="max-w-sm">
      <DialogHeader>
        <DialogTitle>{title}</DialogTitle>
      </DialogHeader>
      {tabbed ? (
        <div role="tablist" className="flex gap-1 rounded-lg bg-muted p-1">
          {groups.map((group, index) => {
            const count = working[group.id]?.length ?? 0;
            return (
              <button
                key={group.id}
                type="button"
                role="tab"
                aria-selected={index === tabIndex}
                onClick={() => chooseTab(index)}
                className={cn(
                  "flex flex-1 items-center justify-center gap-1 rounded-md px-2 py-1 text-xs font-medium",
                  index === tabIndex ? "bg-background shadow-sm" : "text-muted-foreground",
                )}
              >
                {group.title}
                {count > 0 ? (
                  <span className="rounded-full bg-primary px-1.5 text-[10px] text-primary-foreground">
                    {count}
                  </span>
                ) : null}
              </button>
            );
          })}
        </div>
      ) : null}
      <div className="relative">
        <Search
          className="pointer-events-none absolute start-2.5 top-1/2 size-4 -translate-y-1/2 text-muted-foreground"
          aria-hidden
        />
        <Input
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder={general("search")}
          aria-label={general("search")}
          className="ps-8 pe-12"
        />
        <Kbd className="pointer-events-none absolute end-2 top-1/2 -translate-y-1/2">⌘K</Kbd>
      </div>
      <div className="flex max-h-80 min-h-24 flex-col gap-3 overflow-y-auto">
        {narrowed.length === 0 ? (
          <p className="py-6 text-center text-sm text-muted-foreground">{general("noResults")}</p>
        ) : (
          narrowed.map(({ group, options }) => (
            <fieldset key={group.id} className="flex flex-col gap-1">
              {groups.length > 1 && !tabbed ? (
                <legend className="px-2 pb-1 text-xs font-semibold text-muted-foreground uppercase">
                  {group.title}
                </legend>
              ) : (
                <legend className="sr-only">{group.title}</legend>
              )}
              {options.map((option) => {
                const id = `${idPrefix}-${group.id}-${option.value}`;
                return (
                  <div
                    key={option.value}
                    className="flex items-center gap-2.5 rounded-md px-2 py-1.5 text-sm hover:bg-accent"
                  >
                    <Checkbox
                      id={id}
                      checked={working[group.id]?.includes(option.value) ?? false}
                      onCheckedChange={(checked) => toggle(group.id, option.value, checked === true)}
                    />
                    <Label htmlFor={id} className="flex-1 cursor-pointer font-normal">
                      {option.label}
                    </Label>
                  </div>
                );
              })}
            </fieldset>
          ))
        )}
      </div>
      <DialogFooter>
        <Button
          variant="outline"
          onClick={() =>
            setWorking((current) => Object.fromEntries(Object.keys(current).map((id) => [id, []])))
          }
        >
          {general("clear")}
        </Button>
        {tabbed && tabIndex > 0 ? (
          <Button variant="outline" onClick={() => chooseTab(tabIndex - 1)}>
            {general("back")}
          </Button>
        ) : null}
        <Button
          onClick={() => {
            onApply(working);
            close();
          }}
        >
          {general("apply")}
        </Button>
      </DialogFooter>
    </DialogContent>
  );
}
