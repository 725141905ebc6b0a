"use client";

import { useTranslations } from "next-intl";
import { Popover, PopoverContent, PopoverTrigger } from "@/components/ui/popover";

export interface ChipListProps<Item> {
  items: readonly Item[];
  labelOf: (item: Item) => string;
  onChipClick?: (item: Item) => void;
  /** Chips shown before the "+k" button. */
  visible?: number;
}

const chipClasses =
  "inline-block max-w-40 truncate rounded-full align-middle border bg-muted px-2.5 py-0.5 text-xs font-medium hover:bg-accent focus-visible:outline-2 focus-visible:outline-ring";

/** A few chips in a cell, the rest behind a "+k" button. */
export function ChipList<Item>({ items, labelOf, onChipClick, visible = 2 }: ChipListProps<Item>) {
  const t = useTranslations("listsTable");
  if (items.length === 0) return <span className="text-muted-foreground">—</span>;
  const chip = (item: Item, index: number) => (
    <button
      type="button"
      key={`${index}-${labelOf(item)}`}
      className={chipClasses}
      onClick={() => onChipClick?.(item)}
    >
      {labelOf(item)}
    </button>
  );
  const rest = items.slice(visible);
  return (
    <div className="flex flex-wrap items-center gap-1">
      {items.slice(0, visible).map(chip)}
      {rest.length > 0 ? (
        <Popover>
          <PopoverTrigger className={chipClasses}>
            <span dir="ltr">{t("moreItems", { count: rest.length })}</span>
          </PopoverTrigger>
          <PopoverContent className="flex w-auto max-w-72 flex-wrap gap-1 p-2">
            {rest.map((item, index) => chip(item, index + visible))}
          </PopoverContent>
        </Popover>
      ) : null}
    </div>
  );
}
