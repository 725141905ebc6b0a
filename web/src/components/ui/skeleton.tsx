import type { ComponentProps } from "react";
import { cn } from "@/lib/class-names";

/** A grey block standing in for content that is loading. */
export function Skeleton({ className, ...props }: ComponentProps<"div">) {
  return (
    <div
      data-slot="skeleton"
      aria-hidden
      className={cn("animate-shimmer rounded-md bg-foreground/8", className)}
      {...props}
    />
  );
}
