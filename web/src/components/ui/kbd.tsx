import type { ComponentProps } from "react";
import { cn } from "@/lib/class-names";

/** A key of the keyboard, as in "Ctrl B". */
export function Kbd({ className, ...props }: ComponentProps<"kbd">) {
  return (
    <kbd
      data-slot="kbd"
      className={cn(
        "pointer-events-none inline-flex h-5 min-w-5 items-center justify-center gap-1 rounded-sm border bg-muted px-1 font-sans text-[0.6875rem] font-medium text-muted-foreground select-none",
        className,
      )}
      {...props}
    />
  );
}
