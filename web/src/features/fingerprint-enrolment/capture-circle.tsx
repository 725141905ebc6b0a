import { Check, Fingerprint } from "lucide-react";
import { cn } from "@/lib/class-names";

type CaptureCircleProps = {
  /** "reading" pulses while the reader works; "saved" shows the check mark. */
  look: "reading" | "saved";
  captured: number;
  required: number;
};

/** The reader's picture during a capture: a circle and one dot per capture, filled as they succeed. */
export function CaptureCircle({ look, captured, required }: CaptureCircleProps) {
  return (
    <div className="flex flex-col items-center gap-3">
      <div className="relative flex size-24 items-center justify-center">
        {look === "reading" ? (
          <span aria-hidden className="absolute inset-0 animate-ping rounded-full bg-primary-soft" />
        ) : null}
        <span
          className={cn(
            "relative flex size-24 items-center justify-center rounded-full",
            look === "saved" ? "bg-success-soft text-success" : "bg-primary-soft text-primary",
          )}
        >
          {look === "saved" ? (
            <Check className="size-10" aria-hidden />
          ) : (
            <Fingerprint className="size-10" aria-hidden />
          )}
        </span>
      </div>
      <div className="flex gap-1.5" aria-hidden data-testid="capture-dots">
        {Array.from({ length: required }, (_, index) => (
          <span
            // biome-ignore lint/suspicious/noArrayIndexKey: the dots are positions, nothing else
            key={index}
            data-filled={index < captured}
            className={cn(
              "size-2.5 rounded-full",
              index < captured ? (look === "saved" ? "bg-success" : "bg-primary") : "bg-muted",
            )}
          />
        ))}
      </div>
    </div>
  );
}
