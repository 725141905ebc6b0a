import { Check } from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "@/lib/class-names";

export type StepperStep = { label: ReactNode; description?: ReactNode };

export type StepperProps = {
  steps: readonly StepperStep[];
  /** Index of the current step; those before it are done. */
  current: number;
  orientation?: "horizontal" | "vertical";
  className?: string;
  /** Names the list for assistive technology. */
  "aria-label": string;
  /** Makes each step a button; a step is offered only when `canSelect` allows it. */
  onSelect?: (index: number) => void;
  canSelect?: (index: number) => boolean;
};

/** The steps of a several-step form: done ones checked, the current one marked. */
export function Stepper({
  steps,
  current,
  orientation = "horizontal",
  className,
  onSelect,
  canSelect = () => true,
  ...labelling
}: StepperProps) {
  const vertical = orientation === "vertical";
  return (
    <ol
      data-slot="stepper"
      className={cn("flex min-w-0", vertical ? "flex-col gap-0" : "items-start gap-2", className)}
      {...labelling}
    >
      {steps.map((step, index) => {
        const state = index < current ? "done" : index === current ? "current" : "upcoming";
        const last = index === steps.length - 1;
        return (
          <li
            // Steps are a fixed list in their order; the index is their identity.
            // biome-ignore lint/suspicious/noArrayIndexKey: see above
            key={index}
            data-state={state}
            aria-current={state === "current" ? "step" : undefined}
            className={cn(
              "flex min-w-0 gap-3",
              vertical ? "relative pb-6 last:pb-0" : "items-center",
              !vertical && (last ? "shrink" : "flex-1"),
            )}
          >
            <span
              className={cn(
                "relative z-10 flex size-7 shrink-0 items-center justify-center rounded-full border text-xs font-semibold",
                state === "done" && "border-primary bg-primary text-primary-foreground",
                state === "current" && "border-primary bg-primary-soft text-primary ring-4 ring-primary-soft",
                state === "upcoming" && "border-input bg-card text-muted-foreground",
              )}
            >
              {state === "done" ? <Check className="size-3.5" strokeWidth={3} aria-hidden /> : index + 1}
            </span>
            <StepLabel
              className={cn("min-w-0 text-start", vertical && "pt-1")}
              onSelect={onSelect && canSelect(index) ? () => onSelect(index) : undefined}
              selectable={onSelect !== undefined}
            >
              <span
                className={cn(
                  "block truncate text-sm font-medium",
                  state === "upcoming" ? "text-muted-foreground" : "text-foreground",
                )}
              >
                {step.label}
              </span>
              {step.description && (
                <span className="block text-xs text-muted-foreground">{step.description}</span>
              )}
            </StepLabel>
            {!last &&
              (vertical ? (
                <span
                  aria-hidden
                  className={cn(
                    "absolute start-3.5 top-7 bottom-0 w-px -translate-x-1/2 rtl:translate-x-1/2",
                    index < current ? "bg-primary" : "bg-border",
                  )}
                />
              ) : (
                <span
                  aria-hidden
                  className={cn("h-px min-w-4 flex-1", index < current ? "bg-primary" : "bg-border")}
                />
              ))}
          </li>
        );
      })}
    </ol>
  );
}

/** A step's texts: a button when steps can be chosen (disabled while that step may not be shown). */
function StepLabel({
  className,
  onSelect,
  selectable,
  children,
}: {
  className: string;
  onSelect: (() => void) | undefined;
  selectable: boolean;
  children: ReactNode;
}) {
  if (!selectable) return <span className={className}>{children}</span>;
  return (
    <button
      type="button"
      className={cn(
        className,
        "rounded-md outline-offset-2 focus-visible:outline-2 focus-visible:outline-ring disabled:cursor-not-allowed",
      )}
      disabled={onSelect === undefined}
      onClick={onSelect}
    >
      {children}
    </button>
  );
}
