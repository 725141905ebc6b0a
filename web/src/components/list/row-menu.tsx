"use client";

import { Ellipsis, type LucideIcon } from "lucide-react";
import { Fragment } from "react";
import { Button } from "@/components/ui/button";
import {
  DropdownMenu,
  DropdownMenuContent,
  DropdownMenuItem,
  DropdownMenuSeparator,
  DropdownMenuTrigger,
} from "@/components/ui/dropdown-menu";

export interface RowMenuItem {
  label: string;
  icon: LucideIcon;
  onSelect: () => void;
  /** Removal is destructive; taking a person out of a unit is a warning. */
  tone?: "destructive" | "warning";
  disabled?: boolean;
}

/** An entry the page does not offer for this row is given as `false`. */
export type RowMenuSection = readonly (RowMenuItem | false)[];

/**
 * The menu at the end of a list's row: a trigger named `label`, then the sections' items with a
 * line between sections. Its clicks never reach the row.
 */
export function RowMenu({ label, sections }: { label: string; sections: readonly RowMenuSection[] }) {
  const shown = sections
    .map((section) => section.filter((item): item is RowMenuItem => item !== false))
    .filter((section) => section.length > 0);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button
          variant="ghost"
          size="icon"
          className="size-8"
          aria-label={label}
          onClick={(event) => event.stopPropagation()}
        >
          <Ellipsis aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" onClick={(event) => event.stopPropagation()}>
        {shown.map((section, index) => (
          // Sections have no identity beyond their place in the menu.
          // biome-ignore lint/suspicious/noArrayIndexKey: see above
          <Fragment key={index}>
            {index > 0 ? <DropdownMenuSeparator /> : null}
            {section.map(({ label: text, icon: Icon, onSelect, tone, disabled }) => (
              <DropdownMenuItem
                key={text}
                variant={tone === "destructive" ? "destructive" : "default"}
                className={
                  tone === "warning" ? "text-warning focus:bg-warning-soft [&_svg]:text-warning!" : undefined
                }
                disabled={disabled ?? false}
                onSelect={onSelect}
              >
                <Icon aria-hidden />
                {text}
              </DropdownMenuItem>
            ))}
          </Fragment>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
