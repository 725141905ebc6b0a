/**
 * The building blocks of a profile tab.
 *
 * - `ProfileSection`: a titled card (`title`, optional `description` and `action` at its end).
 * - `ProfileFacts` / `ProfileFact`: rows of a label (with an optional description) and a value;
 *   an empty value shows "—".
 */

import type { ReactNode } from "react";
import { cn } from "@/lib/class-names";

export function ProfileSection({
  title,
  description,
  action,
  children,
  className,
}: {
  title: string;
  description?: string;
  action?: ReactNode;
  children?: ReactNode;
  className?: string;
}) {
  return (
    <section className={cn("flex flex-col gap-3 rounded-lg border bg-card p-4", className)}>
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div className="min-w-0">
          <h2 className="font-semibold">{title}</h2>
          {description ? <p className="text-sm text-muted-foreground">{description}</p> : null}
        </div>
        {action}
      </div>
      {children}
    </section>
  );
}

export function ProfileFacts({ children }: { children: ReactNode }) {
  return <dl className="divide-y rounded-lg border bg-card">{children}</dl>;
}

export function ProfileFact({
  label,
  description,
  children,
}: {
  label: string;
  description?: string;
  children?: ReactNode;
}) {
  const empty = children === undefined || children === null || children === "";
  return (
    <div className="flex flex-col gap-1 px-4 py-3 sm:flex-row sm:items-center sm:justify-between sm:gap-6">
      {/* Beside a very long value the label keeps up to half the row, rather than a letter a line. */}
      <dt className="min-w-0 sm:max-w-1/2 sm:shrink-0">
        <span className="text-sm font-medium">{label}</span>
        {description ? <p className="text-xs text-muted-foreground">{description}</p> : null}
      </dt>
      <dd className="min-w-0 text-sm text-foreground sm:text-end [unicode-bidi:plaintext]">
        {empty ? "—" : children}
      </dd>
    </div>
  );
}
