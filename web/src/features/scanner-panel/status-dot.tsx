import { cn } from "@/lib/class-names";
import type { Dot } from "./device-dots";

const toneClasses = {
  green: "bg-success",
  amber: "bg-warning",
  grey: "bg-muted-foreground/50",
  red: "bg-error",
} as const;

/** The small dot before a device's name; its meaning is always said in words beside it. */
export function StatusDot({ dot, className }: { dot: Dot; className?: string }) {
  return (
    <span
      aria-hidden
      data-tone={dot.tone}
      className={cn(
        "inline-block size-2 shrink-0 rounded-full",
        toneClasses[dot.tone],
        dot.pulsing && "animate-pulse",
        className,
      )}
    />
  );
}
