"use client";

import { Download } from "lucide-react";
import { DropdownMenuItem } from "@/components/ui/dropdown-menu";
import { Progress } from "@/components/ui/progress";
import { Spinner } from "@/components/ui/spinner";
import { useAppUpdate } from "./update-context";
import { updateLine } from "./update-texts";
import { useUpdateText } from "./use-update-text";

/** The profile menu's line about an offered update: its progress, or an entry that starts it. */
export function UpdateLine() {
  const update = useAppUpdate();
  const show = useUpdateText();
  const line = updateLine(update, update.latestLabel);
  if (!line) return null;
  if (line.kind === "running") {
    return (
      <div className="flex flex-col gap-1.5 px-2 py-1.5 text-xs text-muted-foreground" aria-live="polite">
        <div className="flex items-center gap-2">
          <Spinner className="size-3.5" />
          <span className="flex-1">{show(line.label)}</span>
          {line.percent === null ? null : <span className="tabular-nums">{line.percent}%</span>}
        </div>
        <Progress value={line.percent ?? 0} aria-label={show(line.label)} className="h-1" />
      </div>
    );
  }
  return (
    // Starting keeps the menu open, so the progress shows where the offer was.
    <DropdownMenuItem
      onSelect={(event) => {
        event.preventDefault();
        update.startUpdate();
      }}
      className="text-xs font-medium text-primary [&_svg:not([class*='text-'])]:text-primary"
    >
      <Download className="size-3.5" aria-hidden />
      <span className="min-w-0 flex-1 truncate">{show(line.label)}</span>
    </DropdownMenuItem>
  );
}
