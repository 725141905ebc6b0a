import { type ComponentProps, type ReactNode, useId } from "react";
import { cn } from "@/lib/class-names";

/** A titled block of the dashboard; the heading names it for assistive technology. */
export function DashboardSection({
  heading,
  action,
  className,
  children,
  ...section
}: ComponentProps<"section"> & { heading: string; action?: ReactNode }) {
  const headingId = useId();
  return (
    <section
      {...section}
      aria-labelledby={headingId}
      className={cn("flex flex-col gap-3 rounded-xl border bg-card p-4 shadow-xs", className)}
    >
      <div className="flex items-center justify-between gap-3">
        <h2 id={headingId} className="text-sm font-semibold">
          {heading}
        </h2>
        {action}
      </div>
      {children}
    </section>
  );
}
